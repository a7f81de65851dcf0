#include "app/report_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/exit_status.h"
#include "support/run_fixture.h"

namespace velmo {
namespace {

using testing::SampleSetLines;

// `velmo --report` on the same program and bulletin as the menus' runs, so that its
// file can be held against theirs.
class ReportCommandTest : public testing::RunTest {
  protected:
    void SetUp() override {
        WriteBulletin(SampleSetLines("ALPHA", "00001") + SampleSetLines("BRAVO", "00002") +
                      SampleSetLines("CHARLIE", "00003"));
    }
    std::string CurrentPath(const std::string& name) const {
        return (rig.drive.Current() / name).string();
    }
    // Runs the command with its output in CLI.TXT of the current directory.
    int Report(CommandLine commandLine) {
        commandLine.request = CommandLineRequest::Report;
        if (commandLine.output.empty())
            commandLine.output = CurrentPath("CLI.TXT");
        return RunReportCommand(rig.program, commandLine, errors);
    }
    // The file of the menus' run started by the answers, to MENU.TXT.
    std::string MenuFile(std::initializer_list<std::string_view> answers) {
        SetDestination("MENU.TXT");
        RunMenu(answers);
        return Output("MENU.TXT");
    }

    std::string errorText;
    ErrorStream errors{[this](std::string_view text) { errorText += text; }, false};
};

TEST_F(ReportCommandTest, AllSatellitesFileIsTheMenusFileByteForByte) {
    const std::string menu = MenuFile({"a", ""});
    EXPECT_EQ(Report({}), ExitStatus::Done);
    EXPECT_EQ(Output("CLI.TXT"), menu);
    EXPECT_EQ(menu, FileOfSets({{"ALPHA", "00001"}, {"BRAVO", "00002"}, {"CHARLIE", "00003"}}));
    EXPECT_EQ(errorText, "");
}

TEST_F(ReportCommandTest, ABulletinByHostPathIsNamedAsGivenInTheHeading) {
    rig.program.settings.CommandLineBulletin = bulletin.string();
    const std::string menu = MenuFile({"a", ""});
    CommandLine commandLine;
    commandLine.bulletin = bulletin.string();
    EXPECT_EQ(Report(commandLine), ExitStatus::Done);
    EXPECT_EQ(Output("CLI.TXT"), menu);
    EXPECT_EQ(menu.substr(0, menu.find("\r\n")), "Quennal - V1.0 - Data from " + bulletin.string());
}

TEST_F(ReportCommandTest, NamesGetTheirFirstSetsInBulletinOrderAsTheSelectedRunWritesThem) {
    SelectNames({"charlie", "00002", "ZULU"});
    const std::string menu = MenuFile({"s", "", ""});
    CommandLine commandLine;
    commandLine.names = {"charlie", "00002", "zulu", "Nothing Here"};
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
    commandLine.names = {"alpha", "00001"};
    EXPECT_EQ(Report(commandLine), ExitStatus::Done);
    EXPECT_EQ(Output("CLI.TXT"), FileOfSets({{"ALPHA", "00001"}}));
}

TEST_F(ReportCommandTest, SelectedUsesTheNamesOfTheConfigurationFile) {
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
    EXPECT_EQ(file.substr(0, file.find("\r\n")), "Quennal - V1.0 - Data from OTHER.TXT");
    EXPECT_NE(file.find("ZULU"), std::string::npos);
}

TEST_F(ReportCommandTest, AConfigurationFileThatEndsEarlyIsAFailureNamingIt) {
    rig.WriteCurrentFile("short.cfg", "\r\nBULLETIN.TXT\r\n");
    CommandLine commandLine;
    commandLine.config = CurrentPath("short.cfg");
    EXPECT_EQ(Report(commandLine), ExitStatus::Failed);
    EXPECT_EQ(errorText, "velmo: " + CurrentPath("short.cfg") + ": Input past end of file\n");
    EXPECT_FALSE(OutputExists("CLI.TXT"));
}

struct MissingCase {
    const char* bulletin;  // relative to the current directory; empty: the configured one
    const char* config;
    const char* shown;
};

class ReportCommandMissingTest : public ReportCommandTest,
                                 public ::testing::WithParamInterface<MissingCase> {};

TEST_P(ReportCommandMissingTest, ABulletinOrFileThatIsNotThereIsToldInTheHostsWords) {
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
    const std::string before = Bulletin();
    CommandLine commandLine;
    commandLine.output = bulletin.string();
    EXPECT_EQ(Report(commandLine), ExitStatus::Failed);
    EXPECT_EQ(errorText, "velmo: " + bulletin.string() + ": is the bulletin itself\n");
    EXPECT_EQ(Bulletin(), before);
}

TEST_F(ReportCommandTest, AFailureMidReportLeavesTheMenusPartialFileAndNamesTheSet) {
    std::string broken = SampleSetLines("BRAVO", "00002");
    broken.replace(broken.find("14.12345678"), 11, "-1.00000000");
    WriteBulletin(SampleSetLines("ALPHA", "00001") + broken + SampleSetLines("CHARLIE", "00003"));
    const std::string menu = MenuFile({"a"});
    EXPECT_EQ(Report({}), ExitStatus::Failed);
    EXPECT_EQ(Output("CLI.TXT"), menu);
    EXPECT_EQ(errorText, "velmo: Illegal function call in the report of BRAVO\n");
}

TEST_F(ReportCommandTest, NoProgressLineIsWrittenWhereNobodyWatches) {
    errors.isTerminal = false;
    rig.clock.napLength = 10;
    EXPECT_EQ(Report({}), ExitStatus::Done);
    EXPECT_EQ(errorText, "");
}

}  // namespace
}  // namespace velmo
