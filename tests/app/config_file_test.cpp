/*
 * Checks how the program's settings go out to VELMO.CFG and come back, using a scratch drive and a
 * scripted terminal. The tests change the live settings or plant a file, call the save or load
 * routine, then compare the bytes on disk, the settings in memory and the names left in the
 * folder. Saved values are read back through a second, untouched rig, so that the comparison rests
 * on the file alone. The later tests make saving fail or meet links and permission bits; those
 * that change limits or folder modes restore them before checking results.
 */
#include "app/config_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/start_up.h"
#include "platform/failure.h"
#include "platform/failure_wording.h"
#include "support/program_rig.h"

namespace velmo {
namespace {

using testing::ProgramRig;

// Six lines: the bulletin directory, which is empty by default, the text and packed bulletin
// names, the unpacker, the destination and the count of names. The count stands between two
// blanks, so a count of 12 is written as " 12 ".
constexpr const char* DefaultFile =
    "\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nC:\\UTIL\\PKUNPAK\r\nSCRN:\r\n 0 \r\n";

class ConfigFileTest : public ::testing::Test {
  protected:
    Settings& settings = rig.program.settings;
    ProgramRig rig;

    // Loads a copy of the saved file into a new rig, so nothing still held in this test's memory
    // can hide a value the save lost. copy_file follows links, so this also works when VELMO.CFG
    // is a link. The settings are returned by value because the fresh rig ends with the call.
    Settings Reloaded() {
        ProgramRig fresh;
        std::filesystem::copy_file(rig.drive.Current() / "VELMO.CFG",
                                   fresh.drive.Current() / "VELMO.CFG");
        LoadSettings(fresh.program);
        return fresh.program.settings;
    }
};

// Compares only the fields that the file carries, and only the slots up to the count. A failed
// ASSERT_EQ returns from this helper alone: it skips the slot loop, but the calling test goes on.
void ExpectSameSettings(const Settings& a, const Settings& b) {
    EXPECT_EQ(a.BulletinDirectory, b.BulletinDirectory);
    EXPECT_EQ(a.TextBulletinName, b.TextBulletinName);
    EXPECT_EQ(a.PackedBulletinName, b.PackedBulletinName);
    EXPECT_EQ(a.UnpackerPath, b.UnpackerPath);
    EXPECT_EQ(a.Destination, b.Destination);
    ASSERT_EQ(a.Names.count, b.Names.count);
    for (int slot = 1; slot <= a.Names.count; ++slot)
        EXPECT_EQ(a.Names.Slot(slot), b.Names.Slot(slot)) << "slot " << slot;
}

TEST_F(ConfigFileTest, NoFileKeepsTheDefaultsAndCreatesNothing) {
    LoadSettings(rig.program);
    ExpectSameSettings(settings, Settings{});
    // Loading must not write a default file when none was there.
    EXPECT_TRUE(std::filesystem::is_empty(rig.drive.Current()));
}

TEST_F(ConfigFileTest, SavingTheDefaultsWritesExactlySevenLines) {
    SaveSettings(rig.program);
    EXPECT_EQ(rig.ReadCurrentFile("VELMO.CFG"), DefaultFile);
    // One entry means that no helper file stays behind after the save.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(rig.drive.Current()),
                            std::filesystem::directory_iterator()),
              1);
}

// The first check ties the count line to the destination before it and the names after it; the
// second shows that nothing follows the twelfth name.
TEST_F(ConfigFileTest, TwelveNamesGiveTheCountLineAndOneLinePerName) {
    for (int slot = 1; slot <= 12; ++slot)
        settings.Names.Slot(slot) = "SAT" + std::to_string(slot);
    settings.Names.count = 12;
    SaveSettings(rig.program);
    std::string file = rig.ReadCurrentFile("VELMO.CFG");
    EXPECT_NE(file.find("\r\nSCRN:\r\n 12 \r\nSAT1\r\nSAT2\r\n"), std::string::npos);
    EXPECT_TRUE(file.ends_with("\r\nSAT12\r\n"));
}

// Every field gets a value other than its default and all slots are filled, so a field that is
// skipped or swapped on either side shows up as a difference.
TEST_F(ConfigFileTest, SaveAndLoadGiveBackTheSameSettings) {
    settings.BulletinDirectory = "C:\\SAT\\";
    settings.TextBulletinName = "NASA.TXT";
    settings.PackedBulletinName = "NASA.ARC";
    settings.UnpackerPath = "C:\\BIN\\GUNZIP";
    settings.Destination = "C:\\SAT\\OUT.TXT";
    for (int slot = 1; slot <= MaxSelected; ++slot)
        settings.Names.Slot(slot) = "NOAA " + std::to_string(slot);
    settings.Names.count = MaxSelected;
    SaveSettings(rig.program);
    ExpectSameSettings(Reloaded(), settings);
}

// A comma, or a blank at either end, makes a value need quotes. The quote inside IN"SIDE does not,
// since it is not the first character, so that line is written bare. The two names cover a
// trailing blank and a comma in the list part, and are checked by loading the file again.
TEST_F(ConfigFileTest, ValuesTheReaderWouldChangeAreQuotedAndComeBackWhole) {
    settings.BulletinDirectory = "C:\\MY DATA, 2026\\";
    settings.TextBulletinName = " LEADING";
    settings.PackedBulletinName = "TRAILING ";
    settings.UnpackerPath = "IN\"SIDE";
    settings.Names.Slot(1) = "ABCDEFGHIJ ";
    settings.Names.Slot(2) = "A,B";
    settings.Names.count = 2;
    SaveSettings(rig.program);
    std::string file = rig.ReadCurrentFile("VELMO.CFG");
    EXPECT_TRUE(
        file.starts_with("\"C:\\MY DATA, 2026\\\"\r\n\" LEADING\"\r\n\"TRAILING \"\r\n"
                         "IN\"SIDE\r\n"));
    ExpectSameSettings(Reloaded(), settings);
}

struct SaveableCase {
    const char* value;
    bool saveable;
};

// A value that must be quoted cannot itself hold a quote. A"B is written bare and passes; A,"B
// needs quotes for its comma and is refused, as is A" with a trailing blank. A value that starts
// with a quote would be read as a quoted one.
TEST(CanBeSaved, OnlyValuesNeedingQuotesMayNotHoldAQuote) {
    for (SaveableCase c : {SaveableCase{"PLAIN", true},
                           {"", true},
                           {"A\"B", true},
                           {"A,B", true},
                           {" A", true},
                           {"A,\"B", false},
                           {"\"A", false},
                           {" \"", false},
                           {"A\" ", false}})
        EXPECT_EQ(CanBeSaved(c.value), c.saveable) << c.value;
}

// The file is held as a bare pointer, so text that is not a literal must outlive the tests. The
// names are those expected in slots 1 to count.
struct LoadCase {
    const char* name;
    const char* file;
    int16_t count;
    std::vector<std::string> names;
};

class LoadCountTest : public ConfigFileTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadCountTest, CountDecidesHowManyNamesAreRead) {
    rig.WriteCurrentFile("VELMO.CFG", GetParam().file);
    LoadSettings(rig.program);
    ASSERT_EQ(settings.Names.count, GetParam().count);
    // Slots count from 1 and the vector from 0. With at(), a case that lists too few names throws
    // instead of reading past the end.
    for (int slot = 1; slot <= settings.Names.count; ++slot)
        EXPECT_EQ(settings.Names.Slot(slot), GetParam().names.at(slot - 1));
}

// The count line and the number of name lines are set apart, so a file can promise more or fewer
// names than it holds.
std::string ManyNames(int count, int lines) {
    std::string file = "\r\nB.TXT\r\nB.ARC\r\nU\r\nSCRN:\r\n " + std::to_string(count) + " \r\n";
    for (int i = 1; i <= lines; ++i)
        file += "N" + std::to_string(i) + "\r\n";
    return file;
}

// Kept at namespace scope because a LoadCase stores only the pointer from c_str().
const std::string ThirtyNames = ManyNames(30, 30);

// A count of letters reads as 0 and a negative one loads nothing. With a count of 30, reading
// stops at slot 24 and N25 to N30 are left alone. In the last case the open quote after ISS does
// not matter, because one name was asked for and reading has ended.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadCountTest,
    ::testing::Values(
        LoadCase{"LettersGiveAnEmptyList", "\r\nB\r\nP\r\nU\r\nSCRN:\r\nTWO\r\nX\r\nY\r\n", 0, {}},
        LoadCase{"NegativeLoadsNone", "\r\nB\r\nP\r\nU\r\nSCRN:\r\n-3 \r\nX\r\n", 0, {}},
        LoadCase{
            "AboveTheSlotsLoadsTheFirstTwentyFour",
            ThirtyNames.c_str(),
            24,
            {"N1",  "N2",  "N3",  "N4",  "N5",  "N6",  "N7",  "N8",  "N9",  "N10", "N11", "N12",
             "N13", "N14", "N15", "N16", "N17", "N18", "N19", "N20", "N21", "N22", "N23", "N24"}},
        LoadCase{"LinuxLineEnds", "\nB\nP\nU\nSCRN:\n 2 \nISS\nHST\n", 2, {"ISS", "HST"}},
        LoadCase{"TextAfterTheLastNameIsNeverRead",
                 "\r\nB\r\nP\r\nU\r\nD\r\n 1 \r\nISS\r\n,,\"",
                 1,
                 {"ISS"}}),
    [](const auto& param) { return param.param.name; });

// Loading neither upper-cases nor adds a backslash. BulletinPath joins the two parts as they
// stand, so "c:\data" and "bulletin.txt" give "c:\databulletin.txt".
TEST_F(ConfigFileTest, ValuesAreTakenAsReadWithoutUpperCasingOrBackslash) {
    rig.WriteCurrentFile("VELMO.CFG",
                         "c:\\data\r\nbulletin.txt\r\nB\r\nU\r\nscrn:\r\n 1 \r\niss\r\n");
    LoadSettings(rig.program);
    EXPECT_EQ(settings.BulletinDirectory, "c:\\data");
    EXPECT_EQ(settings.BulletinPath(), "c:\\databulletin.txt");
    EXPECT_EQ(settings.Destination, "scrn:");
    EXPECT_EQ(settings.Names.Slot(1), "iss");
}

struct FailingLoadCase {
    const char* name;
    const char* file;
    const char* message;
};

class FailingLoadTest : public ConfigFileTest,
                        public ::testing::WithParamInterface<FailingLoadCase> {};

// The queued answers let a program that starts in spite of the bad file leave by "q" and reach
// FAIL, instead of running out of keys.
TEST_P(FailingLoadTest, StopsStartUpWithTheMessageNamingTheFile) {
    rig.WriteCurrentFile("VELMO.CFG", GetParam().file);
    rig.terminal.Answer("").Answer("q");
    try {
        RunProgram(rig.program);
        FAIL() << "start-up went on";
    } catch (const ConfigLoadFailure& failure) {
        EXPECT_STREQ(failure.what(), GetParam().message);
    }
    EXPECT_TRUE(rig.terminal.waits.empty());  // no credits screen
    // The failure comes in the middle of reading, and channel 1 must be closed all the same.
    EXPECT_FALSE(rig.program.channels.IsOpen(1));
}

// The cases run out of data at the count line, at the third of three names and at the very first
// value. A count of 40000 is above 32767, the largest 16-bit value, and gives the overflow message
// instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingLoadTest,
    ::testing::Values(FailingLoadCase{"FiveLines", "\r\nB\r\nP\r\nU\r\nSCRN:\r\n",
                                      "VELMO.CFG: Input past end of file"},
                      FailingLoadCase{"FewerNamesThanTheCount",
                                      "\r\nB\r\nP\r\nU\r\nSCRN:\r\n 3 \r\nA\r\nB\r\n",
                                      "VELMO.CFG: Input past end of file"},
                      FailingLoadCase{"CountOutsideSixteenBits",
                                      "\r\nB\r\nP\r\nU\r\nSCRN:\r\n 40000 \r\n",
                                      "VELMO.CFG: Overflow"},
                      FailingLoadCase{"EmptyFile", "", "VELMO.CFG: Input past end of file"}),
    [](const auto& param) { return param.param.name; });

// The save must go back to the file that was found. On a disk that tells upper from lower case,
// writing VELMO.CFG would leave two files.
TEST_F(ConfigFileTest, FileFoundWhateverTheCaseOfItsName) {
    rig.WriteCurrentFile("velmo.cfg", "\r\nLOWER.TXT\r\nB\r\nU\r\nSCRN:\r\n 0 \r\n");
    LoadSettings(rig.program);
    EXPECT_EQ(settings.TextBulletinName, "LOWER.TXT");
    SaveSettings(rig.program);
    EXPECT_TRUE(std::filesystem::exists(rig.drive.Current() / "velmo.cfg"));
    EXPECT_FALSE(std::filesystem::exists(rig.drive.Current() / "VELMO.CFG"));
}

// The names in the current directory, sorted.
std::vector<std::string> CurrentEntries(const ProgramRig& rig) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(rig.drive.Current()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Turns the outcome of a save into text, so that the caller can undo its limits or modes before it
// checks anything. Exceptions other than Failure pass through.
std::string FailureOfSave(ProgramRig& rig) {
    try {
        SaveSettings(rig.program);
    } catch (const Failure& failure) {
        return FailureWords(failure, FailureAudience::Menus);
    }
    return "no failure";
}

// Both modes are needed: with the folder alone read-only, the save would write the existing file
// in place and succeed.
TEST_F(ConfigFileTest, FailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write into read-only folders";
    rig.WriteCurrentFile("VELMO.CFG", DefaultFile);
    chmod((rig.drive.Current() / "VELMO.CFG").c_str(), 0444);
    settings.TextBulletinName = "NEW.TXT";
    chmod(rig.drive.Current().c_str(), 0555);
    // EXPECT rather than ASSERT, because leaving the test here would skip the next line and keep
    // the folder read-only.
    EXPECT_THROW(SaveSettings(rig.program), Failure);
    chmod(rig.drive.Current().c_str(), 0755);
    EXPECT_EQ(rig.ReadCurrentFile("VELMO.CFG"), DefaultFile);
    EXPECT_EQ(CurrentEntries(rig), std::vector<std::string>{"VELMO.CFG"});
    EXPECT_FALSE(rig.program.channels.IsOpen(1));
}

// A write that fails half way (here: the file size limit, which holds for root too)
// leaves the old file whole and no new file beside it.
TEST_F(ConfigFileTest, FailedWriteOfTheNewFileKeepsTheOldFile) {
    rig.WriteCurrentFile("VELMO.CFG", DefaultFile);
    settings.TextBulletinName = "NEW.TXT";
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    tiny.rlim_cur = 10;
    // By default this signal ends the process. Once it is ignored, a write past the limit returns
    // an error that the save can report.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    std::string failure = FailureOfSave(rig);
    // The limit holds for the whole process, so it is lifted before anything else writes a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(failure, "Disk full: VELMO.CFG");
    EXPECT_EQ(rig.ReadCurrentFile("VELMO.CFG"), DefaultFile);
    EXPECT_EQ(CurrentEntries(rig), std::vector<std::string>{"VELMO.CFG"});
    EXPECT_FALSE(rig.program.channels.IsOpen(1));
}

// No fixed name is used for the new file: one planted as a link to another file
// leads nowhere.
TEST_F(ConfigFileTest, SaveWritesAFreshFileAndNoPlantedName) {
    rig.WriteCurrentFile("VELMO.CFG", DefaultFile);
    const std::filesystem::path victim = rig.WriteCurrentFile("victim", "keep me");
    // If the save opened either of these names for writing, the text would go through the link and
    // replace "keep me".
    std::filesystem::create_symlink(victim, rig.drive.Current() / "VELMO.CFG.NEW");
    std::filesystem::create_symlink(victim, rig.drive.Current() / ".VELMO.CFG.XXXXXX");
    settings.TextBulletinName = "NEW.TXT";
    SaveSettings(rig.program);
    EXPECT_EQ(rig.ReadCurrentFile("victim"), "keep me");
    EXPECT_EQ(Reloaded().TextBulletinName, "NEW.TXT");
    // Both links are still there, and the save added no name of its own. The order is by character
    // code: the dot, then capitals, then small letters.
    EXPECT_EQ(CurrentEntries(rig), (std::vector<std::string>{".VELMO.CFG.XXXXXX", "VELMO.CFG",
                                                             "VELMO.CFG.NEW", "victim"}));
}

TEST_F(ConfigFileTest, SaveKeepsThePermissionBitsOfTheOldFile) {
    const std::filesystem::path path = rig.WriteCurrentFile("VELMO.CFG", DefaultFile);
    chmod(path.c_str(), 0640);
    SaveSettings(rig.program);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask 07777 takes the permission, set-id and sticky bits and drops the file type.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // A first save makes the file as any new file is made.
    std::filesystem::remove(path);
    // A fixed mask makes the result independent of the user's own: 0666 without 022 is 0644. It is
    // put back right after the save.
    const mode_t mask = umask(022);
    SaveSettings(rig.program);
    umask(mask);
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

// Renaming a new file onto VELMO.CFG would replace the link itself, so the save has to work on the
// file the link leads to. The link is relative and must keep its exact text.
TEST_F(ConfigFileTest, SaveReplacesTheTargetOfALinkAndKeepsTheLink) {
    std::filesystem::create_directory(rig.drive.Current() / "elsewhere");
    const std::filesystem::path target = rig.WriteCurrentFile("elsewhere/real.cfg", DefaultFile);
    const std::filesystem::path link = rig.drive.Current() / "VELMO.CFG";
    std::filesystem::create_symlink("elsewhere/real.cfg", link);
    settings.TextBulletinName = "NEW.TXT";
    SaveSettings(rig.program);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "elsewhere/real.cfg");
    EXPECT_EQ(Reloaded().TextBulletinName, "NEW.TXT");
    EXPECT_EQ(CurrentEntries(rig), (std::vector<std::string>{"VELMO.CFG", "elsewhere"}));
}

// The folder is writable here, and replacing a file by a rename needs rights on the folder only.
// The refusal therefore has to come from the mode of the file itself, and the test expects it for
// root too.
TEST_F(ConfigFileTest, AReadOnlyFileIsRefusedAndKept) {
    const std::filesystem::path path = rig.WriteCurrentFile("VELMO.CFG", DefaultFile);
    chmod(path.c_str(), 0444);
    settings.TextBulletinName = "NEW.TXT";
    EXPECT_EQ(FailureOfSave(rig), "Permission denied: VELMO.CFG");
    EXPECT_EQ(rig.ReadCurrentFile("VELMO.CFG"), DefaultFile);
    EXPECT_EQ(CurrentEntries(rig), std::vector<std::string>{"VELMO.CFG"});
}

// No new file can be made in this folder, but the old one is writable, so the save succeeds by
// writing into it.
TEST_F(ConfigFileTest, AFolderThatMayNotBeWrittenGetsTheFileWrittenInPlace) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write into read-only folders";
    const std::filesystem::path path = rig.WriteCurrentFile("VELMO.CFG", DefaultFile);
    settings.TextBulletinName = "NEW.TXT";
    chmod(rig.drive.Current().c_str(), 0555);
    std::string failure = FailureOfSave(rig);
    chmod(rig.drive.Current().c_str(), 0755);
    EXPECT_EQ(failure, "no failure");
    EXPECT_EQ(Reloaded().TextBulletinName, "NEW.TXT");
}

}  // namespace
}  // namespace velmo
