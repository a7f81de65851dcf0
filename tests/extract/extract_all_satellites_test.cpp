#include "extract/extract_all_satellites.h"

#include <gtest/gtest.h>

#include "support/bulletins.h"
#include "support/run_fixture.h"

namespace velmo {
namespace {

using testing::SampleSetLines;
using testing::TrimmedRow;

class ExtractAllSatellitesTest : public testing::RunTest {
  protected:
    void SetUp() override {
        WriteBulletin(SampleSetLines("ALPHA", "00001") + SampleSetLines("BRAVO", "00002") +
                      SampleSetLines("CHARLIE", "00003"));
        SetDestination("OUT.TXT");
    }
};

TEST_F(ExtractAllSatellitesTest, FileGetsEverySetAndTheSummaryBelowTheHint) {
    RunMenu({"a", ""});
    EXPECT_EQ(Output(), FileOfSets({{"ALPHA", "00001"}, {"BRAVO", "00002"}, {"CHARLIE", "00003"}}));
    const Screen& pause = Wait(1);
    EXPECT_EQ(TrimmedRow(pause, 21), "");
    EXPECT_EQ(TrimmedRow(pause, 22), "Extracting all satellite data to OUT.TXT ...");
    EXPECT_EQ(TrimmedRow(pause, 23), "Type any key to stop");
    EXPECT_EQ(pause.At(23, 1).foreground, Yellow);
    EXPECT_EQ(TrimmedRow(pause, 24), "Satellite elements written to OUT.TXT");
    EXPECT_EQ(TrimmedRow(pause, 25), "<Enter> to continue:");
    EXPECT_EQ(rig.terminal.polls, 3);
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractAllSatellitesTest, LongLinesBetweenSetsAreSkippedAndNamesAreCutToEleven) {
    std::string longLine(40, '=');
    WriteBulletin(longLine + "\r\n" + SampleSetLines("ABCDEFGHIJKLMNOPQRSTUVWX", "00001") +
                  longLine + "\r\n" + longLine + "\r\n" + SampleSetLines("0 BRAVO", "00002"));
    RunMenu({"a", ""});
    EXPECT_EQ(Output(), FileOfSets({{"ABCDEFGHIJK", "00001"}, {"BRAVO", "00002"}}));
}

TEST_F(ExtractAllSatellitesTest, LineOfTwentyFiveCharactersIsNoNameLine) {
    // The 25-character line is skipped, so the set is cut from the next two lines.
    WriteBulletin(std::string(25, 'N') + "\r\n" + SampleSetLines("ALPHA", "00001"));
    RunMenu({"a", ""});
    EXPECT_EQ(Output(), FileOfSets({{"ALPHA", "00001"}}));
}

TEST_F(ExtractAllSatellitesTest, EmptyLineAfterTheLastSetFailsAfterOneMoreEmptyLine) {
    WriteBulletin(SampleSetLines("ALPHA", "00001") + "\r\n");
    RunMenu({"a"});
    EXPECT_EQ(Output(), FileOfSets({{"ALPHA", "00001"}}) + "\r\n");
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractAllSatellitesTest, FailureMidReportKeepsThePartialReport) {
    std::string broken = SampleSetLines("BRAVO", "00002");
    broken.replace(broken.find("14.12345678"), 11, "-1.00000000");
    WriteBulletin(SampleSetLines("ALPHA", "00001") + broken + SampleSetLines("CHARLIE", "00003"));
    RunMenu({"a"});
    std::vector<std::string> partial = ReportLines("BRAVO", "00002");
    partial.resize(19);
    partial[13] = "Mean Motion                       -1.00000000    revs/day";
    EXPECT_EQ(Output(), FileOfSets({{"ALPHA", "00001"}}) + "\r\n" + testing::CrLfLines(partial));
    EXPECT_FALSE(rig.program.channels.IsOpen(1));
    EXPECT_FALSE(rig.program.channels.IsOpen(2));
}

TEST_F(ExtractAllSatellitesTest, StopKeyBetweenSetsEndsTheRunWithoutSummary) {
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += SampleSetLines("FILLER", "00009");
    WriteBulletin(text);
    rig.terminal.StopAfterPolls(CharacterKey('s'), 1);
    RunMenu({"a"});
    EXPECT_EQ(Output(), FileOfSets({{"FILLER", "00009"}, {"FILLER", "00009"}}));
    EXPECT_TRUE(rig.terminal.StopKeyTaken());
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractAllSatellitesTest, ScreenShowsEverySetOnItsOwnTitledScreen) {
    SetDestination("SCRN:");
    RunMenu({"a", "", "", ""});
    for (size_t i = 0; i < 3; ++i) {
        const Screen& shown = Wait(1 + i);
        EXPECT_EQ(TrimmedRow(shown, 1), "Satellite data from BULLETIN.TXT");
        EXPECT_EQ(TrimmedRow(shown, 25), "<Enter> to continue, P to print, Q to quit:");
    }
    ExpectReportOnScreen(Wait(1), ReportLines("ALPHA", "00001"));
    ExpectReportOnScreen(Wait(3), ReportLines("CHARLIE", "00003"));
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractAllSatellitesTest, ScreenPrintOnPShowsTheNoticeOnRow24AndGoesOn) {
    SetDestination("SCRN:");
    rig.terminal.keepShownScreens = true;
    double start = rig.clock.seconds;
    RunMenu({"a", "", "P", ""});
    ASSERT_EQ(rig.printer.jobs.size(), 1u);
    EXPECT_EQ(rig.printer.jobs[0], "Quennal  -  V1.0\r\n\r\n" + Report("BRAVO", "00002") + "\r\n");
    // The notice stands below the report during the wait; the next set follows.
    const Screen* notice = ShownWithRow(24, "BRAVO printed.");
    ASSERT_NE(notice, nullptr);
    ExpectReportOnScreen(*notice, ReportLines("BRAVO", "00002"));
    EXPECT_GT(rig.clock.seconds, start + 1.0);
    ExpectReportOnScreen(Wait(3), ReportLines("CHARLIE", "00003"));
}

TEST_F(ExtractAllSatellitesTest, ScreenQuitEndsTheRunAtOnce) {
    SetDestination("SCRN:");
    RunMenu({"a", "q"});
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractAllSatellitesTest, PrinterAsDestinationGetsTheFileLayout) {
    SetDestination("LPT1:");
    RunMenu({"a", ""});
    ASSERT_EQ(rig.printer.jobs.size(), 1u);
    EXPECT_EQ(rig.printer.jobs[0],
              FileOfSets({{"ALPHA", "00001"}, {"BRAVO", "00002"}, {"CHARLIE", "00003"}}));
    EXPECT_EQ(TrimmedRow(Wait(1), 24), "Satellite elements written to LPT1:");
}

TEST_F(ExtractAllSatellitesTest, RefusingPrinterFailsTheRun) {
    SetDestination("LPT1:");
    rig.printer.refuse = true;
    RunMenu({"a"});
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractAllSatellitesTest, LowerCaseScrnScrollsTheReportsPastWithoutPauses) {
    SetDestination("scrn:");
    RunMenu({"a", ""});
    const Screen& pause = Wait(1);
    EXPECT_EQ(TrimmedRow(pause, 22), ReportLines("CHARLIE")[20]);
    EXPECT_EQ(TrimmedRow(pause, 23), std::string(73, '-'));
    EXPECT_EQ(TrimmedRow(pause, 24), "Satellite elements written to scrn:");
}

TEST_F(ExtractAllSatellitesTest, MissingBulletinCreatesNoDestination) {
    std::filesystem::remove(bulletin);
    RunMenu({"a", ""});
    EXPECT_EQ(TrimmedRow(Wait(1), 21), "BULLETIN.TXT not found");
    EXPECT_FALSE(OutputExists());
}

// The bulletin is opened first, so a destination is never emptied for nothing.
TEST_F(ExtractAllSatellitesTest, UnopenableBulletinLeavesTheDestinationAsItWas) {
    rig.WriteCurrentFile("OUT.TXT", "old contents");
    rig.program.settings.TextBulletinName = "BULL*.TXT";
    RunMenu({"a"});
    EXPECT_EQ(Output(), "old contents");
}

// Real bulletins through the all-satellites run to a file: one report per set.
struct RealBulletin {
    const char* file;
    int reports;
};

class AllSatellitesOfSharedBulletinTest : public testing::RunTest {
  protected:
    // The shared bulletin as BULLETIN.TXT; false when the shared folder is absent.
    bool LinkBulletin(const char* file) {
        std::optional<std::filesystem::path> path = testing::SharedBulletinPath(file);
        if (!path)
            return false;
        std::filesystem::create_symlink(*path, rig.drive.Current() / "BULLETIN.TXT");
        SetDestination("OUT.TXT");
        return true;
    }
};

class AllSatellitesOfRealBulletinTest : public AllSatellitesOfSharedBulletinTest,
                                        public ::testing::WithParamInterface<RealBulletin> {};

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_P(AllSatellitesOfRealBulletinTest, WritesOneReportForEverySet) {
    if (!LinkBulletin(GetParam().file))
        GTEST_SKIP() << "no shared bulletins";
    RunMenu({"a", ""});
    std::string output = Output();
    EXPECT_EQ(CountOf(output, "\r\nSatellite Name:"), GetParam().reports);
    EXPECT_EQ(CountOf(output, "\r\n" + std::string(73, '-') + "\r\n"), GetParam().reports);
    EXPECT_TRUE(output.ends_with(std::string(73, '-') + "\r\n"));
}

TEST_F(AllSatellitesOfSharedBulletinTest, TwoLineFileWithoutNamesHasNoNameLineAndFails) {
    if (!LinkBulletin("twoline-nonames-2021.txt"))
        GTEST_SKIP() << "no shared bulletins";
    RunMenu({"a"});
    EXPECT_EQ(Output(), std::string(Heading) + "\r\n");
    EXPECT_EQ(MenuWaits(), 2);
}

INSTANTIATE_TEST_SUITE_P(Bulletins, AllSatellitesOfRealBulletinTest,
                         ::testing::Values(RealBulletin{"celestrak-active-2022.txt", 6789},
                                           RealBulletin{"celestrak-visual-2016-crlf.txt", 144},
                                           RealBulletin{"celestrak-visual-2013.txt", 145},
                                           RealBulletin{"celestrak-stations-2026-crlf.txt", 25},
                                           RealBulletin{"catalog-spacetrack-3le-2022.txt", 24132},
                                           RealBulletin{"old-1999-catalog-crlf.tle", 8087}));

}  // namespace
}  // namespace velmo
