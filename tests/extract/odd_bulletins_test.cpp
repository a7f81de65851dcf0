// Bulletins that are not bulletins, through the "A", "S" and "O" runs to a file as
// the main menu starts them: each run ends with its summary or through the failure
// trap, and leaves the bulletin and the configuration file byte for byte as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/bulletins.h"
#include "support/run_fixture.h"

namespace velmo {
namespace {

using testing::ReadHostFile;
using testing::SampleSetLines;
using testing::TrimmedRow;

constexpr const char* ConfigBytes =
    "\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nC:\\UTIL\\PKUNPAK\r\nOUT.TXT\r\n 2 \r\nISS\r\nHST\r\n";
constexpr size_t TenMegabytes = 10 * 1024 * 1024;

// Random bytes (zero bytes, quotes, commas and lone line ends among them, but no
// Ctrl+Z), then a Ctrl+Z and a set that therefore lies beyond the end of the data.
std::string BinaryBulletin() {
    std::mt19937 random(1969);
    std::string bytes;
    for (int i = 0; i < 64 * 1024; ++i) {
        char c = static_cast<char>(random() % 256);
        bytes.push_back(c == '\x1a' ? '\0' : c);
    }
    return bytes + "\x1a" + SampleSetLines("ISS", "25544") + SampleSetLines("BEYONDEND", "99999");
}

std::string TenMegabyteLine() {
    return std::string(TenMegabytes, 'X') + "\r\n";
}

std::string TenMegabyteLineBeforeASet() {
    return TenMegabyteLine() + SampleSetLines("ISS", "25544");
}

std::string EmptyBulletin() {
    return "";
}

std::string OnlyNameLines() {
    return "ISS\r\nHST\r\nAO-07\r\n";
}

std::string CarriageReturnLineEnds() {
    return SampleSetLines("HST", "20580", "\r") + SampleSetLines("ISS", "25544", "\r");
}

// How a run ends: the texts shown at its pauses, each answered with Enter, or none
// when the failure trap takes it back to the main menu.
struct OddBulletinRun {
    const char* name;
    std::optional<std::string> (*bulletin)();
    std::string selection;            // "a", "s" or "o"
    std::vector<std::string> wanted;  // the selected names; "o" asks for the first
    std::vector<std::string> pauses;  // empty: the run fails through the trap
    int reports;                      // reports written to the destination
};

void PrintTo(const OddBulletinRun& run, std::ostream* out) {
    *out << run.name;
}

template <std::string (*Make)()>
std::optional<std::string> Generated() {
    return Make();
}

// A shared bulletin's bytes; nullopt when the shared folder is absent.
template <const char* File>
std::optional<std::string> Shared() {
    std::optional<std::filesystem::path> path = testing::SharedBulletinPath(File);
    if (!path)
        return std::nullopt;
    return ReadHostFile(*path);
}

constexpr char NoNamesFile[] = "twoline-nonames-2021.txt";
constexpr char HandEditedFile[] = "malformed-handedited-2020.txt";
constexpr char AmsatFile[] = "amsat-bulletin-2018.txt";

std::vector<OddBulletinRun> OddBulletinRuns() {
    const std::string allWritten = "Satellite elements written to OUT.TXT";
    return {
        {"BinarySelected",
         Generated<BinaryBulletin>,
         "s",
         {"ISS", "BEYONDEND"},
         {" 0  satellite data sets written to OUT.TXT", " 2 satellites not found in BULLETIN.TXT"},
         0},
        {"BinaryOne",
         Generated<BinaryBulletin>,
         "o",
         {"ISS"},
         {"Satellite ISS not found in BULLETIN.TXT"},
         0},
        {"TenMegabyteLineAll", Generated<TenMegabyteLine>, "a", {}, {allWritten}, 0},
        {"TenMegabyteLineSelected",
         Generated<TenMegabyteLine>,
         "s",
         {"ISS"},
         {" 0  satellite data sets written to OUT.TXT", " 1 satellites not found in BULLETIN.TXT"},
         0},
        {"TenMegabyteLineOne",
         Generated<TenMegabyteLine>,
         "o",
         {"ISS"},
         {"Satellite ISS not found in BULLETIN.TXT"},
         0},
        {"TenMegabyteLineBeforeASetAll",
         Generated<TenMegabyteLineBeforeASet>,
         "a",
         {},
         {allWritten},
         1},
        {"TenMegabyteLineBeforeASetSelected",
         Generated<TenMegabyteLineBeforeASet>,
         "s",
         {"ISS"},
         {" 1  satellite data sets written to OUT.TXT"},
         1},
        {"TenMegabyteLineBeforeASetOne",
         Generated<TenMegabyteLineBeforeASet>,
         "o",
         {"ISS"},
         {"ISS data written to OUT.TXT"},
         1},
        {"EmptyAll", Generated<EmptyBulletin>, "a", {}, {allWritten}, 0},
        {"EmptySelected",
         Generated<EmptyBulletin>,
         "s",
         {"ISS"},
         {" 0  satellite data sets written to OUT.TXT", " 1 satellites not found in BULLETIN.TXT"},
         0},
        {"EmptyOne",
         Generated<EmptyBulletin>,
         "o",
         {"ISS"},
         {"Satellite ISS not found in BULLETIN.TXT"},
         0},
        // Name lines without element lines hold no set.
        {"OnlyNameLinesAll", Generated<OnlyNameLines>, "a", {}, {allWritten}, 0},
        {"OnlyNameLinesSelected",
         Generated<OnlyNameLines>,
         "s",
         {"ISS"},
         {" 0  satellite data sets written to OUT.TXT", " 1 satellites not found in BULLETIN.TXT"},
         0},
        {"OnlyNameLinesOne",
         Generated<OnlyNameLines>,
         "o",
         {"AO-07"},
         {"Satellite AO-07 not found in BULLETIN.TXT"},
         0},
        {"CarriageReturnLineEndsAll", Generated<CarriageReturnLineEnds>, "a", {}, {allWritten}, 2},
        {"CarriageReturnLineEndsSelected",
         Generated<CarriageReturnLineEnds>,
         "s",
         {"ISS", "HST"},
         {" 2  satellite data sets written to OUT.TXT"},
         2},
        {"CarriageReturnLineEndsOne",
         Generated<CarriageReturnLineEnds>,
         "o",
         {"ISS"},
         {"ISS data written to OUT.TXT"},
         1},
        // Every line is an element line: every set is there, none has a name.
        {"NoNameLinesAll", Shared<NoNamesFile>, "a", {}, {allWritten}, 1096},
        {"NoNameLinesSelected",
         Shared<NoNamesFile>,
         "s",
         {"ISS"},
         {" 0  satellite data sets written to OUT.TXT", " 1 satellites not found in BULLETIN.TXT"},
         0},
        {"NoNameLinesOne",
         Shared<NoNamesFile>,
         "o",
         {"ISS"},
         {"Satellite ISS not found in BULLETIN.TXT"},
         0},
        {"NoNameLinesByNumberSelected",
         Shared<NoNamesFile>,
         "s",
         {"858", "00634"},
         {" 2  satellite data sets written to OUT.TXT"},
         2},
        {"NoNameLinesByNumberOne",
         Shared<NoNamesFile>,
         "o",
         {"858"},
         {"858 data written to OUT.TXT"},
         1},
        {"HandEditedAll", Shared<HandEditedFile>, "a", {}, {allWritten}, 2},
        {"HandEditedSelected",
         Shared<HandEditedFile>,
         "s",
         {"GGSE4", "IRAS"},
         {" 2  satellite data sets written to OUT.TXT"},
         2},
        {"HandEditedOne",
         Shared<HandEditedFile>,
         "o",
         {"GGSE4"},
         {"GGSE4 data written to OUT.TXT"},
         1},
        // The header, its key template and the trailer are passed over.
        {"AmsatHeaderAll", Shared<AmsatFile>, "a", {}, {allWritten}, 174},
        {"AmsatHeaderSelected",
         Shared<AmsatFile>,
         "s",
         {"ISS", "AO-07"},
         {" 2  satellite data sets written to OUT.TXT"},
         2},
        {"AmsatHeaderOne", Shared<AmsatFile>, "o", {"AO-07"}, {"AO-07 data written to OUT.TXT"}, 1},
    };
}

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

bool ScreenShows(const Screen& screen, const std::string& text) {
    for (int row = 1; row <= ScreenRows; ++row)
        if (TrimmedRow(screen, row).find(text) != std::string::npos)
            return true;
    return false;
}

class OddBulletinFixture : public testing::RunTest {
  protected:
    // Writes the bulletin and the configuration file, the file destination and
    // the selected names.
    void Prepare(std::string bytes, const std::vector<std::string>& wanted) {
        bulletinBytes = std::move(bytes);
        WriteBulletin(bulletinBytes);
        rig.WriteCurrentFile("VELMO.CFG", ConfigBytes);
        SetDestination("OUT.TXT");
        int slot = 0;
        for (const std::string& name : wanted)
            rig.program.settings.Names.Slot(++slot) = name;
        rig.program.settings.Names.count = static_cast<int16_t>(slot);
    }
    // Types the answers, each with Enter, then "q" at the menu that follows, and
    // runs the main menu until it ends; every key must be asked for.
    void RunAnswers(const std::vector<std::string>& answers) {
        size_t keys = 0;
        for (const std::string& answer : answers) {
            answerStarts.push_back(keys);
            keys += answer.size() + 1;
            rig.terminal.Answer(answer, testing::Seen::ByWaitsOnly);
        }
        rig.terminal.Answer("q", testing::Seen::ByWaitsOnly);
        RunMainMenu(rig.program);
        EXPECT_EQ(rig.terminal.KeysLeft(), 0u);
    }
    // The screen as the program waited for the first key of its i-th answer.
    const Screen& WaitForAnswer(size_t i) const {
        return rig.terminal.waits.at(answerStarts.at(i));
    }
    void ExpectFilesAsTheyWere() {
        for (int channel = 1; channel <= 4; ++channel)
            EXPECT_FALSE(rig.program.channels.IsOpen(channel)) << "channel " << channel;
        EXPECT_TRUE(Bulletin() == bulletinBytes) << "the bulletin was changed";
        EXPECT_EQ(rig.ReadCurrentFile("VELMO.CFG"), ConfigBytes);
    }

    std::string bulletinBytes;
    std::vector<size_t> answerStarts;
};

class OddBulletinTest : public OddBulletinFixture,
                        public ::testing::WithParamInterface<OddBulletinRun> {};

TEST_P(OddBulletinTest, EndsWithItsSummaryOrThroughTheTrapAndChangesNoFile) {
    const OddBulletinRun& run = GetParam();
    std::optional<std::string> bytes = run.bulletin();
    if (!bytes)
        GTEST_SKIP() << "no shared bulletins";
    Prepare(std::move(*bytes), run.wanted);
    std::vector<std::string> answers = {run.selection};
    if (run.selection == "o")
        answers.push_back(run.wanted.at(0));
    const size_t firstPause = answers.size();
    answers.resize(answers.size() + run.pauses.size());
    RunAnswers(answers);

    for (size_t i = 0; i < run.pauses.size(); ++i)
        EXPECT_TRUE(ScreenShows(WaitForAnswer(firstPause + i), run.pauses[i]))
            << "pause " << i << " does not show \"" << run.pauses[i] << "\"";
    // The menu comes back once, after the run's last pause or through the trap.
    EXPECT_EQ(MenuWaits(), 2);
    const std::string output = Output();
    EXPECT_TRUE(output.starts_with(Heading));
    EXPECT_EQ(CountOf(output, "\r\nSatellite Name:"), run.reports);
    ExpectFilesAsTheyWere();
}

// What the all-satellites run makes of random bytes depends on them: it ends with
// its summary or through the trap, and never reads past the Ctrl+Z.
TEST_F(OddBulletinFixture, BinaryBulletinEndsEitherWayAndNothingAfterCtrlZIsRead) {
    Prepare(BinaryBulletin(), {});
    rig.terminal.Answer("a", testing::Seen::ByWaitsOnly)
        .Answer("", testing::Seen::ByWaitsOnly)
        .Answer("q", testing::Seen::ByWaitsOnly);
    RunMainMenu(rig.program);
    const bool summaryShown =
        rig.terminal.waits.size() > 2 &&
        ScreenShows(rig.terminal.waits.at(2), "Satellite elements written to OUT.TXT");
    // After a summary the Enter answers its pause; after the trap it is an empty
    // selection at the menu, and "q" ends the program either way.
    EXPECT_EQ(rig.terminal.KeysLeft(), 0u);
    EXPECT_EQ(MenuWaits(), summaryShown ? 2 : 3);
    const std::string output = Output();
    EXPECT_TRUE(output.starts_with(Heading));
    EXPECT_EQ(output.find("BEYONDEND"), std::string::npos);
    EXPECT_EQ(output.find("25544"), std::string::npos);
    ExpectFilesAsTheyWere();
}

INSTANTIATE_TEST_SUITE_P(Runs, OddBulletinTest, ::testing::ValuesIn(OddBulletinRuns()),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace velmo
