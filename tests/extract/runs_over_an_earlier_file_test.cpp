#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/file_access.h"
#include "support/run_fixture.h"

namespace velmo {
namespace {

using testing::SampleSetLines;

// How a run over the file of an earlier, longer run ends.
enum class RunEnd { Whole, KeyTypedAhead, FailingReport };

struct EarlierFileCase {
    const char* what;
    std::vector<std::string> answers;  // at the menu, "q" aside
    RunEnd end;
    std::vector<std::vector<std::string>> written;  // the whole reports, in order
    bool partialBravo;  // whether the failing report of BRAVO follows them
};

const EarlierFileCase EarlierFileCases[] = {
    {"SelectedWhole", {"s", ""}, RunEnd::Whole, {{"ALPHA", "00001"}, {"CHARLIE", "00003"}}, false},
    {"SelectedStopped", {"s"}, RunEnd::KeyTypedAhead, {{"ALPHA", "00001"}}, false},
    {"SelectedFailing", {"s"}, RunEnd::FailingReport, {{"ALPHA", "00001"}}, true},
    {"AllStopped", {"a"}, RunEnd::KeyTypedAhead, {{"ALPHA", "00001"}}, false},
    {"AllFailing", {"a"}, RunEnd::FailingReport, {{"ALPHA", "00001"}}, true},
    {"OneMissing", {"o", "nosuchsat", ""}, RunEnd::Whole, {}, false},
};

// The runs empty the destination before they write, so whatever way a run ends, the
// file holds only its own text, in the file it was (a second name sees the same).
void PrintTo(const EarlierFileCase& c, std::ostream* out) {
    *out << c.what;
}

class RunsOverAnEarlierFileTest : public testing::RunTest,
                                  public ::testing::WithParamInterface<EarlierFileCase> {};

TEST_P(RunsOverAnEarlierFileTest, FileHoldsOnlyTheNewText) {
    const EarlierFileCase& c = GetParam();
    std::string bravo = SampleSetLines("BRAVO", "00002");
    if (c.end == RunEnd::FailingReport)
        bravo.replace(bravo.find("14.12345678"), 11, "00.00000000");
    WriteBulletin(SampleSetLines("ALPHA", "00001") + bravo + SampleSetLines("CHARLIE", "00003"));
    SetDestination("OUT.TXT");
    if (c.end == RunEnd::Whole)
        SelectNames({"ALPHA", "CHARLIE"});
    else
        SelectNames({"ALPHA", "BRAVO", "CHARLIE"});
    // Longer than any run writes here, and no line of a report.
    const std::filesystem::path out =
        rig.WriteCurrentFile("OUT.TXT", std::string(30000, '#') + "\r\n");
    const std::filesystem::path second = rig.drive.Root() / "second.txt";
    std::filesystem::create_hard_link(out, second);
    const std::optional<FileIdentity> identity = IdentityOfName(out);
    if (c.end == RunEnd::KeyTypedAhead)
        rig.terminal.TypeAhead(CharacterKey('x'));

    const std::vector<std::string>& a = c.answers;
    if (a.size() == 1)
        RunMenu({a[0]});
    else if (a.size() == 2)
        RunMenu({a[0], a[1]});
    else
        RunMenu({a[0], a[1], a[2]});

    std::string expected = FileOfSets(c.written);
    if (c.partialBravo) {
        std::vector<std::string> partial = ReportLines("BRAVO", "00002");
        partial.resize(19);
        partial[13] = "Mean Motion                       00.00000000    revs/day";
        expected += "\r\n" + testing::CrLfLines(partial);
    }
    if (c.answers.front() == "o")
        expected += "\r\n";
    EXPECT_EQ(Output(), expected);
    EXPECT_EQ(testing::ReadHostFile(second), expected);
    EXPECT_EQ(IdentityOfName(out), identity);
    EXPECT_EQ(MenuWaits(), 2);
}

INSTANTIATE_TEST_SUITE_P(Runs, RunsOverAnEarlierFileTest, ::testing::ValuesIn(EarlierFileCases),
                         [](const auto& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace velmo
