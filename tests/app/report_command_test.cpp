/*
 * Runs the report command on a small made bulletin and checks its exit status, the text it sends
 * to the error stream and what is left in the current directory. Each test starts with the three
 * sets that SetUp writes and may write another bulletin or configuration file before it calls
 * Report. Report completes the command line and runs the command on the fixture's program, and the
 * messages gather in errorText. Files are held against a menu run or against FileOfSets. Much of
 * the rest is about the output path: when an earlier file is kept, replaced or written in place,
 * and which paths are refused.
 */
#include "app/report_command.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/exit_status.h"
#include "support/run_fixture.h"

namespace velmo {
namespace {

using testing::SampleSetLines;

// `velmo --report` on the same program and bulletin as the menus' runs, so that its
// file can be held against theirs.
class ReportCommandTest : public testing::RunTest {
  protected:
    // Names and catalog numbers all differ, so a test can ask for a set by either. The order
    // matters too, since the expected files list the sets as they stand here.
    void SetUp() override {
        WriteBulletin(SampleSetLines("ALPHA", "00001") + SampleSetLines("BRAVO", "00002") +
                      SampleSetLines("CHARLIE", "00003"));
    }
    // Messages show a path from the command line as it was given, so tests use this both for the
    // argument and for the expected text.
    std::string CurrentPath(const std::string& name) const {
        return (rig.drive.Current() / name).string();
    }
    // Runs the command with its output in CLI.TXT of the current directory.
    int Report(CommandLine commandLine) {
        // The command line is a copy, so these defaults never reach the caller's object. A test
        // can pass {} for a plain run, or set its own output and still read that path afterwards.
        commandLine.request = CommandLineRequest::Report;
        if (commandLine.output.empty())
            commandLine.output = CurrentPath("CLI.TXT");
        // Messages are appended to errorText, never cleared, so a second Report in one test would
        // add to those of the first.
        return RunReportCommand(rig.program, commandLine, errors);
    }
    // The file of the menus' run started by the answers, to MENU.TXT.
    std::string MenuFile(std::initializer_list<std::string_view> answers) {
        // The destination has to be set before the menus run, as the answers do not name a file.
        // MENU.TXT stays in the current directory afterwards, which matters to a test that also
        // compares FolderNames.
        SetDestination("MENU.TXT");
        RunMenu(answers);
        return Output("MENU.TXT");
    }

    // The names in the current directory, sorted; a fresh file left behind shows here.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(rig.drive.Current()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives entries in no fixed order, so without the sort a comparison
        // with a written-out list could fail by chance.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before errors, whose callback appends to it, so that it is built first and
    // destroyed last.
    std::string errorText;
    ErrorStream errors{[this](std::string_view text) { errorText += text; }, false};
};

// Equal files alone would also pass if both runs went wrong in the same way, so the menus' file is
// checked against the expected sets as well.
TEST_F(ReportCommandTest, AllSatellitesFileIsTheMenusFileByteForByte) {
    const std::string menu = MenuFile({"a", ""});
    EXPECT_EQ(Report({}), ExitStatus::Done);
    EXPECT_EQ(Output("CLI.TXT"), menu);
    EXPECT_EQ(menu, FileOfSets({{"ALPHA", "00001"}, {"BRAVO", "00002"}, {"CHARLIE", "00003"}}));
    EXPECT_EQ(errorText, "");
}

TEST_F(ReportCommandTest, ABulletinByHostPathIsNamedAsGivenInTheHeading) {
    // The menus take the host path from the settings and the command takes it from its own command
    // line; both must lead to the same heading.
    rig.program.settings.CommandLineBulletin = bulletin.string();
    const std::string menu = MenuFile({"a", ""});
    CommandLine commandLine;
    commandLine.bulletin = bulletin.string();
    EXPECT_EQ(Report(commandLine), ExitStatus::Done);
    EXPECT_EQ(Output("CLI.TXT"), menu);
    EXPECT_EQ(menu.substr(0, menu.find("\r\n")), "Quennal - V1.0 - Data from " + bulletin.string());
}

// The names are given as charlie, then 00002, yet BRAVO is written before CHARLIE because the
// bulletin decides the order. Case is ignored, and a catalog number serves as a name.
TEST_F(ReportCommandTest, NamesGetTheirFirstSetsInBulletinOrderAsTheSelectedRunWritesThem) {
    SelectNames({"charlie", "00002", "ZULU"});
    const std::string menu = MenuFile({"s", "", ""});
    CommandLine commandLine;
    commandLine.names = {"charlie", "00002", "zulu", "Nothing Here"};
    // NotFound does not mean that no file was made: the two sets that were found are written, and
    // the two missing names are told in the order and spelling given.
    EXPECT_EQ(Report(commandLine), ExitStatus::NotFound);
    EXPECT_EQ(Output("CLI.TXT"), menu);
    EXPECT_EQ(menu, FileOfSets({{"BRAVO", "00002"}, {"CHARLIE", "00003"}}));
    EXPECT_EQ(errorText,
              "velmo: zulu not found in BULLETIN.TXT\n"
              "velmo: Nothing Here not found in BULLETIN.TXT\n");
}

TEST_F(ReportCommandTest, ASetNamedTwiceIsWrittenOnceAndOnlyTheFirstOfAName) {
    WriteBulletin(SampleSetLines("ALPHA", "00001") + SampleSetLines("BRAVO", "00002") +
                  SampleSetLines("ALPHA", "00003"));
    CommandLine commandLine;
    // Both texts fit the first set, ALPHA with 00001, which is written once. The later ALPHA with
    // 00003 is left out, because alpha already has its set.
    commandLine.names = {"alpha", "00001"};
    EXPECT_EQ(Report(commandLine), ExitStatus::Done);
    EXPECT_EQ(Output("CLI.TXT"), FileOfSets({{"ALPHA", "00001"}}));
}

TEST_F(ReportCommandTest, SelectedUsesTheNamesOfTheConfigurationFile) {
    // The line before the names holds their count, here 2. The names stand as CHARLIE, ALPHA, but
    // the file expected below has ALPHA first, again in bulletin order.
    rig.WriteCurrentFile("VELMO.CFG",
                         "\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nPKUNPAK\r\nSCRN:\r\n2\r\n"
                         "CHARLIE\r\nALPHA\r\n");
    CommandLine commandLine;
    commandLine.selected = true;
    EXPECT_EQ(Report(commandLine), ExitStatus::Done);
    EXPECT_EQ(Output("CLI.TXT"), FileOfSets({{"ALPHA", "00001"}, {"CHARLIE", "00003"}}));
}

TEST_F(ReportCommandTest, AnotherConfigurationFileNamesAnotherBulletin) {
    rig.WriteCurrentFile("OTHER.TXT", SampleSetLines("ZULU", "00009"));
    rig.WriteCurrentFile("other.cfg",
                         "\r\nOTHER.TXT\r\nBULLETIN.ARC\r\nPKUNPAK\r\nSCRN:\r\n1\r\nZULU\r\n");
    CommandLine commandLine;
    commandLine.config = CurrentPath("other.cfg");
    commandLine.selected = true;
    EXPECT_EQ(Report(commandLine), ExitStatus::Done);
    const std::string file = Output("CLI.TXT");
    // The heading shows the bulletin's name as the configuration file has it, without the
    // directory, unlike a bulletin given on the command line.
    EXPECT_EQ(file.substr(0, file.find("\r\n")), "Quennal - V1.0 - Data from OTHER.TXT");
    EXPECT_NE(file.find("ZULU"), std::string::npos);
}

TEST_F(ReportCommandTest, AConfigurationFileThatEndsEarlyIsAFailureNamingIt) {
    // The text ends after the bulletin's name, so reading the settings that should follow runs out
    // of input. The run must stop there, before any output is made.
    rig.WriteCurrentFile("short.cfg", "\r\nBULLETIN.TXT\r\n");
    CommandLine commandLine;
    commandLine.config = CurrentPath("short.cfg");
    EXPECT_EQ(Report(commandLine), ExitStatus::Failed);
    EXPECT_EQ(errorText, "velmo: " + CurrentPath("short.cfg") + ": Input past end of file\n");
    EXPECT_FALSE(OutputExists("CLI.TXT"));
}

// The last field is the name expected in the message. It stands alone when the other two are
// empty, and is put under the current directory otherwise.
struct MissingCase {
    const char* bulletin;  // relative to the current directory; empty: the configured one
    const char* config;
    const char* shown;
};

class ReportCommandMissingTest : public ReportCommandTest,
                                 public ::testing::WithParamInterface<MissingCase> {};

TEST_P(ReportCommandMissingTest, ABulletinOrFileThatIsNotThereIsToldInTheHostsWords) {
    // The configured bulletin is gone in every case. In the case with NOSUCH.CFG the message must
    // still name the configuration file, so that failure has to come first.
    std::filesystem::remove(bulletin);
    CommandLine commandLine;
    const MissingCase& missing = GetParam();
    if (*missing.bulletin != '\0')
        commandLine.bulletin = CurrentPath(missing.bulletin);
    if (*missing.config != '\0')
        commandLine.config = CurrentPath(missing.config);
    const std::string shown = *missing.bulletin != '\0' || *missing.config != '\0'
                                  ? CurrentPath(missing.shown)
                                  : missing.shown;
    EXPECT_EQ(Report(commandLine), ExitStatus::Failed);
    EXPECT_EQ(errorText, "velmo: " + shown + ": No such file or directory\n");
    EXPECT_FALSE(OutputExists("CLI.TXT"));
}

INSTANTIATE_TEST_SUITE_P(Files, ReportCommandMissingTest,
                         ::testing::Values(MissingCase{"", "", "BULLETIN.TXT"},
                                           MissingCase{"NOSUCH.TXT", "", "NOSUCH.TXT"},
                                           MissingCase{"", "NOSUCH.CFG", "NOSUCH.CFG"}));

TEST_F(ReportCommandTest, AFolderAsBulletinIsRefused) {
    rig.drive.MakeFolder("home/ann/FOLDER");
    CommandLine commandLine;
    commandLine.bulletin = CurrentPath("FOLDER");
    EXPECT_EQ(Report(commandLine), ExitStatus::Failed);
    EXPECT_EQ(errorText, "velmo: " + CurrentPath("FOLDER") + ": Is a directory\n");
}

TEST_F(ReportCommandTest, AnOutputInAMissingFolderIsAFailureAndTheBulletinStays) {
    CommandLine commandLine;
    commandLine.output = CurrentPath("NODIR/OUT.TXT");
    EXPECT_EQ(Report(commandLine), ExitStatus::Failed);
    EXPECT_EQ(errorText, "velmo: " + commandLine.output + ": No such file or directory\n");
}

TEST_F(ReportCommandTest, TheBulletinItselfIsNeverTheOutput) {
    // Taken before the run, so that the comparison at the end shows the refusal came before the
    // bulletin was opened for writing and emptied.
    const std::string before = Bulletin();
    CommandLine commandLine;
    commandLine.output = bulletin.string();
    EXPECT_EQ(Report(commandLine), ExitStatus::Failed);
    EXPECT_EQ(errorText, "velmo: " + bulletin.string() + ": is the bulletin itself\n");
    EXPECT_EQ(Bulletin(), before);
}

TEST_F(ReportCommandTest, AFailureMidReportNamesTheSetAndMakesNoFile) {
    std::string broken = SampleSetLines("BRAVO", "00002");
    broken.replace(broken.find("14.12345678"), 11, "-1.00000000");
    WriteBulletin(SampleSetLines("ALPHA", "00001") + broken + SampleSetLines("CHARLIE", "00003"));
    EXPECT_EQ(Report({}), ExitStatus::Failed);
    EXPECT_FALSE(OutputExists("CLI.TXT"));
    // The edited line fails its check digit, which is told before the set is written.
    EXPECT_EQ(errorText,
              "velmo: BRAVO: line 2 check digit 8, computed 9\n"
              "velmo: Illegal function call in the report of BRAVO\nvelmo: " +
                  CurrentPath("CLI.TXT") + ": not written\n");
    // ALPHA comes before the set that fails, so output may have begun by then; no part of it may
    // remain under any name.
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"BULLETIN.TXT"}));
}

TEST_F(ReportCommandTest, AFailedRunKeepsTheEarlierFileWithItsModeAndLeavesNothingBeside) {
    std::string broken = SampleSetLines("BRAVO", "00002");
    broken.replace(broken.find("14.12345678"), 11, "-1.00000000");
    WriteBulletin(SampleSetLines("ALPHA", "00001") + broken);
    const std::filesystem::path earlier = rig.WriteCurrentFile("CLI.TXT", "yesterday\r\n");
    // The usual umask of 022 would give a new file 0644, so 0640 shows that the earlier file's
    // mode was kept.
    std::filesystem::permissions(earlier, std::filesystem::perms(0640));
    EXPECT_EQ(Report({}), ExitStatus::Failed);
    EXPECT_EQ(Output("CLI.TXT"), "yesterday\r\n");
    EXPECT_EQ(std::filesystem::status(earlier).permissions(), std::filesystem::perms(0640));
    // The edited line fails its check digit, which is told before the set is written.
    EXPECT_EQ(errorText,
              "velmo: BRAVO: line 2 check digit 8, computed 9\n"
              "velmo: Illegal function call in the report of BRAVO\nvelmo: " +
                  CurrentPath("CLI.TXT") + ": not replaced, the earlier file is kept\n");
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"BULLETIN.TXT", "CLI.TXT"}));
}

TEST_F(ReportCommandTest, ADoneRunReplacesTheFileKeepingItsModeOwnerAndGroup) {
    const std::filesystem::path earlier = rig.WriteCurrentFile("CLI.TXT", "yesterday\r\n");
    // An unusual mode, readable by others but not by the group, which a newly made file would
    // hardly get by itself.
    ASSERT_EQ(::chmod(earlier.c_str(), 0604), 0);
    // Giving a file to another owner takes root's rights. For other users the owner and group
    // checks below compare the ids the file was created with.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(::chown(earlier.c_str(), 1234, 5678), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(earlier.c_str(), &before), 0);
    EXPECT_EQ(Report({}), ExitStatus::Done);
    EXPECT_EQ(Output("CLI.TXT"),
              FileOfSets({{"ALPHA", "00001"}, {"BRAVO", "00002"}, {"CHARLIE", "00003"}}));
    struct stat after {};
    ASSERT_EQ(::stat(earlier.c_str(), &after), 0);
    // Writing in place would keep the inode. A new number shows that another file took over the
    // name, so mode, owner and group had to be carried across to it.
    EXPECT_NE(after.st_ino, before.st_ino) << "the file was not replaced";
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"BULLETIN.TXT", "CLI.TXT"}));
}

TEST_F(ReportCommandTest, ANewFileGetsTheModeTheUmaskAllows) {
    // The umask belongs to the whole process, so it is put back before the ASSERT below, which
    // could leave the test early. A new file asks for 0666, and 0666 without the bits of 027 is
    // 0640.
    const mode_t mask = ::umask(027);
    EXPECT_EQ(Report({}), ExitStatus::Done);
    ::umask(mask);
    struct stat made {};
    ASSERT_EQ(::stat(CurrentPath("CLI.TXT").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0640u);
}

TEST_F(ReportCommandTest, AFileOfSeveralNamesOrBehindALinkIsWrittenInPlace) {
    const std::string report =
        FileOfSets({{"ALPHA", "00001"}, {"BRAVO", "00002"}, {"CHARLIE", "00003"}});
    const std::filesystem::path linked = rig.WriteCurrentFile("LINKED.TXT", "old");
    // Two names now share one inode. Moving a fresh file onto HARD.TXT would part them and leave
    // "old" in LINKED.TXT, which is why the result is read through the other name.
    std::filesystem::create_hard_link(linked, CurrentPath("HARD.TXT"));
    CommandLine hard;
    hard.output = CurrentPath("HARD.TXT");
    EXPECT_EQ(Report(hard), ExitStatus::Done);
    EXPECT_EQ(Output("LINKED.TXT"), report) << "the other name lost the file";

    const std::filesystem::path target = rig.WriteCurrentFile("TARGET.TXT", "old");
    std::filesystem::create_symlink("TARGET.TXT", CurrentPath("LINK.TXT"));
    CommandLine link;
    link.output = CurrentPath("LINK.TXT");
    EXPECT_EQ(Report(link), ExitStatus::Done);
    // A rename onto the link would replace the link itself, leaving a regular file here and
    // TARGET.TXT unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(CurrentPath("LINK.TXT")));
    EXPECT_EQ(Output("TARGET.TXT"), report);
}

TEST_F(ReportCommandTest, AFileInAFolderThatMayNotBeWrittenIsWrittenInPlace) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes every folder";
    rig.drive.MakeFolder("home/ann/locked");
    const std::filesystem::path earlier = rig.WriteCurrentFile("locked/CLI.TXT", "old");
    // Mode 0555 forbids making or renaming files in the folder, so no fresh file can be put beside
    // the old one. The old file can still be opened for writing, as that depends on its own mode.
    std::filesystem::permissions(rig.drive.Current() / "locked", std::filesystem::perms(0555));
    CommandLine commandLine;
    commandLine.output = earlier.string();
    EXPECT_EQ(Report(commandLine), ExitStatus::Done);
    // Write permission is given back because a file cannot be removed from a folder without it.
    std::filesystem::permissions(rig.drive.Current() / "locked", std::filesystem::perms(0755));
    EXPECT_EQ(Output("locked/CLI.TXT"),
              FileOfSets({{"ALPHA", "00001"}, {"BRAVO", "00002"}, {"CHARLIE", "00003"}}));
}

TEST_F(ReportCommandTest, AWriteThatFailsIsToldInTheHostsWordsNamingTheFile) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    CommandLine commandLine;
    // On Linux this device opens normally and fails each write for lack of space, so the failure
    // comes from writing and not from opening.
    commandLine.output = "/dev/full";
    EXPECT_EQ(Report(commandLine), ExitStatus::Failed);
    EXPECT_EQ(errorText, "velmo: /dev/full: No space left on device\n");
}

TEST_F(ReportCommandTest, ADeviceIsWrittenDirectly) {
    CommandLine commandLine;
    commandLine.output = "/dev/null";
    EXPECT_EQ(Report(commandLine), ExitStatus::Done);
    EXPECT_EQ(errorText, "");
    // Run as root, a replacement by rename could put a regular file where the device was; this
    // check would show it.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

struct NoSetsCase {
    const char* what;
    const char* bulletin;
};

class ReportCommandNoSetsTest : public ReportCommandTest,
                                public ::testing::WithParamInterface<NoSetsCase> {};

// A bulletin without any set gives Failed, not the NotFound of a missing name, and the earlier
// output survives even though no names were asked for.
TEST_P(ReportCommandNoSetsTest, ABulletinWithoutSetsIsAFailureAndTheEarlierFileStays) {
    WriteBulletin(GetParam().bulletin);
    rig.WriteCurrentFile("CLI.TXT", "yesterday");
    EXPECT_EQ(Report({}), ExitStatus::Failed);
    EXPECT_EQ(Output("CLI.TXT"), "yesterday");
    EXPECT_EQ(errorText, "velmo: BULLETIN.TXT: no element sets found\nvelmo: " +
                             CurrentPath("CLI.TXT") + ": not replaced, the earlier file is kept\n");
}

INSTANTIATE_TEST_SUITE_P(
    Bulletins, ReportCommandNoSetsTest,
    ::testing::Values(
        NoSetsCase{"empty", ""},
        NoSetsCase{"html", "<!DOCTYPE html>\n<html><body>Service unavailable</body></html>\n"},
        NoSetsCase{"celestrak", "No GP data found\n"}, NoSetsCase{"json", "[]\n"},
        NoSetsCase{"passwd",
                   "root:x:0:0:root:/root:/bin/bash\nann:x:1000:1000::/home/ann:/bin/sh\n"}),
    [](const ::testing::TestParamInfo<NoSetsCase>& named) {
        // GoogleTest builds the test's name from this, so each text must be unique and hold only
        // letters, digits and underscores.
        return std::string(named.param.what);
    });

TEST_F(ReportCommandTest, SelectedWithoutSelectedNamesIsAFailure) {
    // The count is 0 with spaces around it, and must be read as zero names rather than as a
    // malformed line.
    rig.WriteCurrentFile("VELMO.CFG",
                         "\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nPKUNPAK\r\nSCRN:\r\n 0 \r\n");
    CommandLine commandLine;
    commandLine.selected = true;
    EXPECT_EQ(Report(commandLine), ExitStatus::Failed);
    EXPECT_EQ(errorText, "velmo: no names are selected in VELMO.CFG\n");
    EXPECT_FALSE(OutputExists("CLI.TXT"));
}

struct OwnFileCase {
    const char* what;
    const char* output;  // in the current directory
    const char* config;  // --config, in the current directory; empty: none
};

class ReportCommandOwnFileTest : public ReportCommandTest,
                                 public ::testing::WithParamInterface<OwnFileCase> {};

TEST_P(ReportCommandOwnFileTest, TheConfigurationFilesAreNeverTheOutput) {
    // The settings are complete and SetUp's bulletin is in place, so the run would succeed with
    // another output; the refusal can come only from the output path.
    const std::string settings = "\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nPKUNPAK\r\nSCRN:\r\n 0 \r\n";
    rig.WriteCurrentFile("velmo.cfg", settings);
    rig.WriteCurrentFile("other.cfg", settings);
    // The link's own name looks like an ordinary output, so the refusal has to compare the files
    // reached and not the names.
    std::filesystem::create_symlink("velmo.cfg", CurrentPath("link.txt"));
    CommandLine commandLine;
    commandLine.output = CurrentPath(GetParam().output);
    if (*GetParam().config != '\0')
        commandLine.config = CurrentPath(GetParam().config);
    EXPECT_EQ(Report(commandLine), ExitStatus::Failed);
    EXPECT_EQ(errorText, "velmo: " + commandLine.output + ": is the configuration file\n");
    EXPECT_EQ(Output("velmo.cfg"), settings);
    EXPECT_EQ(Output("other.cfg"), settings);
}

// In the last case --config names other.cfg, yet velmo.cfg is still refused: both files are
// protected, not just the one in use.
INSTANTIATE_TEST_SUITE_P(Files, ReportCommandOwnFileTest,
                         ::testing::Values(OwnFileCase{"velmo_cfg", "velmo.cfg", ""},
                                           OwnFileCase{"through_a_link", "link.txt", ""},
                                           OwnFileCase{"config_file", "other.cfg", "other.cfg"},
                                           OwnFileCase{"velmo_cfg_beside_config", "velmo.cfg",
                                                       "other.cfg"}),
                         [](const ::testing::TestParamInfo<OwnFileCase>& named) {
                             return std::string(named.param.what);
                         });

TEST_F(ReportCommandTest, ANameNotFoundIsOfferedNamesThatBeginWithItElseThatHoldIt) {
    std::string sets;
    // The remainder keeps the catalog number at five characters: the ninth set gets 00009 and the
    // tenth, S6, gets 00000.
    int number = 0;
    for (const char* name : {"ISS (ZARYA)", "ISS (NAUKA)", "ISS (ZARYA)", "CSS (TIANHE)", "S1",
                             "S2", "S3", "S4", "S5", "S6"})
        sets += SampleSetLines(name, "0000" + std::to_string(++number % 10));
    WriteBulletin(sets);
    CommandLine commandLine;
    // For iss two names begin with it, and the repeated ISS (ZARYA) is offered once. Nothing
    // begins with zarya, so the name holding it is offered. For s, S1 to S6 begin with it and the
    // first five are offered, while the ISS names, which merely hold it, are not. QQQ gets no
    // offer.
    commandLine.names = {"iss", "zarya", "s", "QQQ"};
    EXPECT_EQ(Report(commandLine), ExitStatus::NotFound);
    EXPECT_EQ(errorText,
              "velmo: iss not found in BULLETIN.TXT; did you mean: ISS (ZARYA), ISS (NAUKA)\n"
              "velmo: zarya not found in BULLETIN.TXT; did you mean: ISS (ZARYA)\n"
              "velmo: s not found in BULLETIN.TXT; did you mean: S1, S2, S3, S4, S5\n"
              "velmo: QQQ not found in BULLETIN.TXT\n");
}

TEST_F(ReportCommandTest, AFailureOfTheBulletinNamesIt) {
    // JSON cut off after its first member, so the reader fails partway through the bulletin.
    WriteBulletin("[{\"OBJECT_NAME\": \"ALPHA\",");
    EXPECT_EQ(Report({}), ExitStatus::Failed);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the wording of the failure open.
    EXPECT_EQ(errorText.rfind("velmo: BULLETIN.TXT: ", 0), 0u) << errorText;
}

TEST_F(ReportCommandTest, NoProgressLineIsWrittenWhereNobodyWatches) {
    errors.isTerminal = false;
    rig.clock.napLength = 10;
    EXPECT_EQ(Report({}), ExitStatus::Done);
    // The run is done and every set is good, so no other message is due and a progress line would
    // be the text found here.
    EXPECT_EQ(errorText, "");
}

}  // namespace
}  // namespace velmo
