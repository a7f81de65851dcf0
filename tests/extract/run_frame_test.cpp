/*
 * Exercises the steps around a run: finding the bulletin, opening it and the destination, and
 * closing both again. Some tests call CheckBulletin, OpenRunChannels and CloseRunChannels
 * directly, in that order, and look at the program's channels between the steps. Others start a
 * whole run from the menu, where a failure shows only as a second wait at the menu with no pause
 * before it. Much of the code guards one rule: a destination that turns out to be the bulletin or
 * the configuration file must fail the run before anything is written to it.
 */
#include "extract/run_frame.h"

#include <gtest/gtest.h>

#include "elements/element_lines.h"
#include "elements/report_clock.h"
#include "platform/failure.h"
#include "support/run_fixture.h"

namespace velmo {
namespace {

using testing::SampleSetLines;
using testing::TrimmedRow;

class RunFrameTest : public testing::RunTest {
  protected:
    // Two sets in the current directory's bulletin give each test something to find, so a run that
    // fails here does so for the reason the test sets up and not for want of data.
    void SetUp() override {
        WriteBulletin(SampleSetLines("ALPHA", "00001") + SampleSetLines("BRAVO", "00002"));
    }
};

// The destination is classified as the run opens it; "scrn:" opens the screen but
// is written to as a file is.
TEST_F(RunFrameTest, OnlyTheExactTextScrnIsTheScreen) {
    struct Case {
        const char* destination;
        bool screen;
    };
    // "SCRN:" comes again after "scrn:" to show that the answer follows the destination of the
    // latest opening and is not kept from an earlier one.
    for (Case c : {Case{"SCRN:", true}, Case{"scrn:", false}, Case{"SCRN:", true},
                   Case{"LPT1:", false}, Case{"OUT.TXT", false}}) {
        SetDestination(c.destination);
        OpenRunChannels(rig.program);
        EXPECT_EQ(IsScreenDestination(rig.program), c.screen) << c.destination;
        // The channels are closed before the next case opens them again with another destination.
        CloseRunChannels(rig.program);
    }
}

TEST_F(RunFrameTest, MissingBulletinInADirectoryNamesTheWholePath) {
    rig.program.settings.BulletinDirectory = "C:\\SAT\\";
    // The "x" is typed at the pause after the message and shows up behind its prompt in row 25,
    // which proves that CheckBulletin waited for an answer before it returned false.
    rig.terminal.Answer("x", testing::Seen::ByWaitsOnly);
    EXPECT_FALSE(CheckBulletin(rig.program));
    EXPECT_EQ(TrimmedRow(rig.screen(), 1), "C:\\SAT\\BULLETIN.TXT not found");
    EXPECT_EQ(TrimmedRow(rig.screen(), 25), "<Enter> to continue: x");
    EXPECT_FALSE(rig.program.channels.IsOpen(1));
}

TEST_F(RunFrameTest, BulletinInADirectoryIsFoundAndOpened) {
    // The file is written in lower case and asked for as C:\SAT\BULLETIN.TXT, so the lookup has to
    // ignore case as DOS does.
    rig.drive.WriteFile("sat/bulletin.txt", SampleSetLines("ALPHA"));
    rig.program.settings.BulletinDirectory = "C:\\SAT\\";
    SetDestination("OUT.TXT");
    EXPECT_TRUE(CheckBulletin(rig.program));
    OpenRunChannels(rig.program);
    EXPECT_EQ(rig.program.channels.ReadTextField(rig.program.run.Bulletin()), "ALPHA");
    CloseRunChannels(rig.program);
    // Closing must release both files of the run and the channel number, or a later run would find
    // them still in use.
    EXPECT_FALSE(rig.program.run.bulletin.IsOpen());
    EXPECT_FALSE(rig.program.run.destination.IsOpen());
    EXPECT_FALSE(rig.program.channels.IsOpen(1));
}

TEST_F(RunFrameTest, PrintedCopyOnARefusingPrinterFails) {
    // With the printer refusing, the copy must end in a Failure that leaves its channel closed.
    // The clock counts no naps, so the failure comes before any wait.
    rig.printer.refuse = true;
    ElementSet set;
    CutLineOne(testing::SampleLineOne, set);
    CutLineTwo(testing::SampleLineTwo, set);
    ReportClock clock(rig.clock);
    EXPECT_THROW(PrintElementSet(rig.program, set, clock, PrintNotice::Shown), Failure);
    EXPECT_FALSE(rig.program.channels.IsOpen(1));  // the number the copy was given
    EXPECT_EQ(rig.clock.naps, 0);
}

TEST_F(RunFrameTest, UnwritableDestinationFailsTheRun) {
    // The folder does not exist, so the file cannot be created. No Enter is supplied after the
    // name, as a failed run shows no summary to answer.
    SetDestination("C:\\NOWHERE\\OUT.TXT");
    RunMenu({"o", "alpha"});
    EXPECT_EQ(MenuWaits(), 2);
}

// A destination that is the bulletin, however it is written, fails the run and
// leaves the bulletin as it was.
struct SameFileCase {
    const char* run;
    const char* destination;
};

// Takes its bulletin from RunFrameTest and runs once for each pair of menu selection and
// destination.
class BulletinAsDestinationTest : public RunFrameTest,
                                  public ::testing::WithParamInterface<SameFileCase> {};

TEST_P(BulletinAsDestinationTest, FailsTheRunAndKeepsTheBulletin) {
    std::string before = Bulletin();
    // A hard link is a second name for the same file. Comparing names, even as full paths without
    // regard to case, would miss it; the files themselves have to be compared.
    std::filesystem::create_hard_link(bulletin, rig.drive.Current() / "LINK.TXT");
    SelectNames({"ALPHA"});
    SetDestination(GetParam().destination);
    std::string run = GetParam().run;
    // Only "o" asks for a satellite name and needs a second answer; "s" takes its names from the
    // settings filled above, and "a" needs none.
    if (run == "o")
        RunMenu({"o", "alpha"});
    else
        RunMenu({run});
    EXPECT_EQ(Bulletin(), before);
    EXPECT_EQ(MenuWaits(), 2);
    EXPECT_FALSE(rig.program.channels.IsOpen(1));
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, BulletinAsDestinationTest,
    ::testing::Values(SameFileCase{"a", "BULLETIN.TXT"}, SameFileCase{"a", "bulletin.txt"},
                      SameFileCase{"a", "C:\\HOME\\ANN\\BULLETIN.TXT"},
                      SameFileCase{"a", "/home/ann/../ann/Bulletin.Txt"},
                      SameFileCase{"a", "LINK.TXT"}, SameFileCase{"s", "BULLETIN.TXT"},
                      SameFileCase{"s", "c:\\home\\ann\\bulletin.txt"},
                      SameFileCase{"s", "LINK.TXT"}, SameFileCase{"o", "BULLETIN.TXT"},
                      SameFileCase{"o", ".\\bulletin.TXT"}, SameFileCase{"o", "LINK.TXT"}),
    [](const ::testing::TestParamInfo<SameFileCase>& param) {
        // The letters repeat, so the index is added to keep the test names unique: the first case
        // is a0 and the first "s" case is s5.
        return std::string(param.param.run) + std::to_string(param.index);
    });

// The configuration file as the destination is refused as the bulletin is: the
// settings are never overwritten with a report.
class ConfigAsDestinationTest : public RunFrameTest,
                                public ::testing::WithParamInterface<SameFileCase> {};

TEST_P(ConfigAsDestinationTest, FailsTheRunAndKeepsTheSettings) {
    const std::string settings = "\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nU\r\nSCRN:\r\n 0 \r\n";
    // The file has to exist with known bytes before the run, so that the comparison afterwards can
    // show any change to it.
    rig.WriteCurrentFile("VELMO.CFG", settings);
    SelectNames({"ALPHA"});
    SetDestination(GetParam().destination);
    std::string run = GetParam().run;
    if (run == "o")
        RunMenu({"o", "alpha"});
    else
        RunMenu({run});
    EXPECT_EQ(rig.ReadCurrentFile("VELMO.CFG"), settings);
    EXPECT_EQ(MenuWaits(), 2);
    EXPECT_FALSE(rig.program.channels.IsOpen(1));
}

INSTANTIATE_TEST_SUITE_P(Spellings, ConfigAsDestinationTest,
                         ::testing::Values(SameFileCase{"a", "VELMO.CFG"},
                                           SameFileCase{"a", "velmo.cfg"},
                                           SameFileCase{"s", "C:\\HOME\\ANN\\VELMO.CFG"},
                                           SameFileCase{"o", ".\\Velmo.Cfg"}),
                         [](const ::testing::TestParamInfo<SameFileCase>& param) {
                             return std::string(param.param.run) + std::to_string(param.index);
                         });

// The bulletin is opened before the destination in every run: one that exists but
// cannot be opened (a name with wildcards) leaves an old destination as it was.
TEST_F(RunFrameTest, ABulletinThatCannotBeOpenedLeavesTheDestinationAsItWas) {
    for (const char* run : {"a", "s", "o"}) {
        // The old report is written anew for each of the three runs, so each starts from the same
        // file and damage done by one cannot be mistaken for another's.
        rig.WriteCurrentFile("OUT.TXT", "an earlier report\r\n");
        rig.program.settings.TextBulletinName = "BULL*.TXT";
        SelectNames({"ALPHA"});
        SetDestination("OUT.TXT");
        if (std::string(run) == "o")
            RunMenu({"o", "alpha"});
        else
            RunMenu({run});
        EXPECT_EQ(rig.ReadCurrentFile("OUT.TXT"), "an earlier report\r\n") << run;
    }
}

TEST_F(RunFrameTest, AllSatellitesToTheBulletinOpensNoDestinationAtAll) {
    SetDestination("Bulletin.txt");
    // The clash is found while opening, and the exception must leave neither file nor channel
    // open, since the caller never gets as far as CloseRunChannels.
    EXPECT_THROW(OpenRunChannels(rig.program), Failure);
    EXPECT_FALSE(rig.program.run.destination.IsOpen());
    EXPECT_FALSE(rig.program.run.bulletin.IsOpen());
    EXPECT_FALSE(rig.program.channels.IsOpen(1));
}

// The counterpart to the clash above: a destination that does not exist yet shares only its folder
// with the bulletin and must be accepted. Opening and closing alone leaves the file behind, with
// no report written.
TEST_F(RunFrameTest, AllSatellitesToANewFileInTheBulletinsFolderIsNoClash) {
    SetDestination("OUT.TXT");
    OpenRunChannels(rig.program);
    EXPECT_TRUE(rig.program.run.destination.IsOpen());
    EXPECT_TRUE(rig.program.run.bulletin.IsOpen());
    CloseRunChannels(rig.program);
    EXPECT_TRUE(OutputExists());
}

TEST_F(RunFrameTest, ABulletinFromTheCommandLineIsReadByItsHostPathInstead) {
    // The name has a space and mixed case, and it is used as the host spells it. Its set is ZULU
    // while the configured bulletin starts with ALPHA, so the first name read tells which of the
    // two was opened.
    const std::filesystem::path other =
        rig.drive.WriteFile("srv/Other Sats.tle", SampleSetLines("ZULU", "00009"));
    rig.program.settings.CommandLineBulletin = other.string();
    SetDestination("OUT.TXT");
    EXPECT_TRUE(CheckBulletin(rig.program));
    OpenRunChannels(rig.program);
    EXPECT_EQ(rig.program.channels.ReadTextField(rig.program.run.Bulletin()), "ZULU");
    CloseRunChannels(rig.program);
}

TEST_F(RunFrameTest, AMissingBulletinFromTheCommandLineIsNotFoundUnderItsPath) {
    // Only the exact name counts: DOS-style names would find the other spelling.
    rig.drive.WriteFile("srv/SATS.TLE", SampleSetLines("ZULU", "00009"));
    // Differs from the existing file only in case. The message must show this host path in full,
    // not the configured bulletin name.
    const std::string missing = rig.drive.Host("srv/sats.tle").string();
    rig.program.settings.CommandLineBulletin = missing;
    rig.terminal.Answer("");
    EXPECT_FALSE(CheckBulletin(rig.program));
    EXPECT_EQ(TrimmedRow(rig.screen(), 1), missing + " not found");
}

TEST_F(RunFrameTest, ABulletinFromTheCommandLineIsNeverTheDestination) {
    const std::string before = Bulletin();
    rig.program.settings.CommandLineBulletin = bulletin.string();
    // The configured name is pointed elsewhere, so the clash can be noticed only by comparing the
    // destination with the bulletin given on the command line.
    rig.program.settings.TextBulletinName = "OTHER.TXT";
    SetDestination("bulletin.txt");
    EXPECT_THROW(OpenRunChannels(rig.program), Failure);
    EXPECT_FALSE(rig.program.run.destination.IsOpen());
    EXPECT_EQ(Bulletin(), before);
}

}  // namespace
}  // namespace velmo
