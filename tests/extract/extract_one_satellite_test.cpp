#include "extract/extract_one_satellite.h"

#include <gtest/gtest.h>

#include "support/run_fixture.h"

namespace velmo {
namespace {

using testing::SampleReportLines;
using testing::SampleSetLines;
using testing::TrimmedRow;

class ExtractOneSatelliteTest : public testing::RunTest {
  protected:
    void SetUp() override {
        WriteBulletin(SampleSetLines("FIRSTSAT", "11111") + SampleSetLines("SAMPLESAT") +
                      SampleSetLines("SAMPLESAT", "22222"));
    }
};

TEST_F(ExtractOneSatelliteTest, FileGetsHeadingEmptyLineAndTheFirstMatchingReportOnly) {
    SetDestination("OUT.TXT");
    RunMenu({"o", "samplesat", ""});
    EXPECT_EQ(Output(), std::string(Heading) + "\r\n" + Report("SAMPLESAT"));
    // Below the menu: the name prompt, an empty line, the extracting line, the result.
    const Screen& pause = Wait(2);
    EXPECT_EQ(TrimmedRow(pause, 21), "Satellite Name: samplesat");
    EXPECT_EQ(TrimmedRow(pause, 22), "");
    EXPECT_EQ(TrimmedRow(pause, 23), "Extracting SAMPLESAT data to OUT.TXT ...");
    EXPECT_EQ(TrimmedRow(pause, 24), "SAMPLESAT data written to OUT.TXT");
    EXPECT_EQ(TrimmedRow(pause, 25), "<Enter> to continue:");
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractOneSatelliteTest, NoMatchLeavesTheHeadingAndSaysNotFoundWithHighlights) {
    SetDestination("OUT.TXT");
    RunMenu({"o", "nosuchsat", ""});
    EXPECT_EQ(Output(), std::string(Heading) + "\r\n");
    const Screen& pause = Wait(2);
    EXPECT_EQ(TrimmedRow(pause, 24), "Satellite NOSUCHSAT not found in BULLETIN.TXT");
    EXPECT_EQ(pause.At(24, 10).foreground, BrightWhite);
    EXPECT_EQ(pause.At(24, 11).foreground, Yellow);
    EXPECT_EQ(pause.At(24, 19).foreground, Yellow);
    EXPECT_EQ(pause.At(24, 20).foreground, BrightWhite);
    EXPECT_EQ(pause.At(24, 34).foreground, Yellow);
    EXPECT_EQ(TrimmedRow(pause, 25), "<Enter> to continue:");
}

TEST_F(ExtractOneSatelliteTest, NameOfTwelveCharactersNeverMatches) {
    WriteBulletin(SampleSetLines("SAMPLESAT123"));
    SetDestination("OUT.TXT");
    RunMenu({"o", "SAMPLESAT123", ""});
    EXPECT_EQ(TrimmedRow(Wait(2), 24), "Satellite SAMPLESAT123 not found in BULLETIN.TXT");
}

TEST_F(ExtractOneSatelliteTest, NameShownIsTheTypedNameNotTheBulletinsSpelling) {
    WriteBulletin(SampleSetLines("  samplesat extra"));
    SetDestination("OUT.TXT");
    RunMenu({"o", "Samplesat e", ""});
    EXPECT_EQ(Output(), std::string(Heading) + "\r\n" + Report("SAMPLESAT E"));
    EXPECT_EQ(TrimmedRow(Wait(2), 24), "SAMPLESAT E data written to OUT.TXT");
}

TEST_F(ExtractOneSatelliteTest, ScreenShowsTitledReportAndPrintsOnPWithoutNotice) {
    SetDestination("SCRN:");
    RunMenu({"o", "samplesat", "p"});
    const Screen& pause = Wait(2);
    EXPECT_EQ(TrimmedRow(pause, 1), "Satellite data from BULLETIN.TXT");
    EXPECT_EQ(pause.At(1, 1).foreground, Yellow);
    EXPECT_EQ(pause.At(1, 1).background, Black);
    EXPECT_EQ(pause.At(1, 40).background, Blue);
    EXPECT_EQ(TrimmedRow(pause, 2), "");
    ExpectReportOnScreen(pause, ReportLines("SAMPLESAT"));
    EXPECT_EQ(TrimmedRow(pause, 25), "<Enter> to continue, P to print:");
    ASSERT_EQ(rig.printer.jobs.size(), 1u);
    EXPECT_EQ(rig.printer.jobs[0], "Quennal  -  V1.0\r\n\r\n" + Report("SAMPLESAT") + "\r\n");
    // No notice and no wait; the menu follows at once.
    EXPECT_EQ(rig.clock.naps, 0);
    EXPECT_EQ(MenuWaits(), 2);
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractOneSatelliteTest, ScreenWithEmptyAnswerEndsWithoutPrinting) {
    SetDestination("SCRN:");
    RunMenu({"o", "samplesat", ""});
    EXPECT_TRUE(rig.printer.jobs.empty());
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractOneSatelliteTest, ScreenWithoutMatchSaysNotFoundOnRowThree) {
    SetDestination("SCRN:");
    RunMenu({"o", "nosuchsat", ""});
    const Screen& pause = Wait(2);
    EXPECT_EQ(TrimmedRow(pause, 1), "Satellite data from BULLETIN.TXT");
    EXPECT_EQ(TrimmedRow(pause, 3), "Satellite NOSUCHSAT not found in BULLETIN.TXT");
    EXPECT_EQ(TrimmedRow(pause, 25), "<Enter> to continue:");
}

TEST_F(ExtractOneSatelliteTest, PrinterAsDestinationGetsTheHeadingAndTheReport) {
    SetDestination("LPT1:");
    RunMenu({"o", "samplesat", ""});
    ASSERT_EQ(rig.printer.jobs.size(), 1u);
    EXPECT_EQ(rig.printer.jobs[0], std::string(Heading) + "\r\n" + Report("SAMPLESAT"));
    EXPECT_EQ(TrimmedRow(Wait(2), 24), "SAMPLESAT data written to LPT1:");
}

TEST_F(ExtractOneSatelliteTest, LowerCaseScrnShowsTheFileLayoutOnTheScreenWithoutAPause) {
    WriteBulletin(SampleSetLines("SAMPLESAT"));
    SetDestination("scrn:");
    RunMenu({"o", "samplesat", ""});
    const Screen& pause = Wait(2);
    // The report scrolled the heading away; the report's end stands above the result.
    EXPECT_EQ(TrimmedRow(pause, 22), SampleReportLines[19]);
    EXPECT_EQ(TrimmedRow(pause, 23), SampleReportLines[20]);
    EXPECT_EQ(TrimmedRow(pause, 24), "SAMPLESAT data written to scrn:");
    EXPECT_EQ(TrimmedRow(pause, 25), "<Enter> to continue:");
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractOneSatelliteTest, MissingBulletinIsReportedAndNoDestinationIsCreated) {
    std::filesystem::remove(bulletin);
    SetDestination("OUT.TXT");
    RunMenu({"o", "samplesat", ""});
    EXPECT_EQ(TrimmedRow(Wait(2), 22), "BULLETIN.TXT not found");
    EXPECT_EQ(TrimmedRow(Wait(2), 25), "<Enter> to continue:");
    EXPECT_FALSE(OutputExists());
}

TEST_F(ExtractOneSatelliteTest, NameLineAtTheEndFailsAndKeepsWhatWasWritten) {
    WriteBulletin(SampleSetLines("FIRSTSAT") + "SAMPLESAT\r\n");
    SetDestination("OUT.TXT");
    RunMenu({"o", "samplesat"});
    EXPECT_EQ(Output(), std::string(Heading) + "\r\n");
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractOneSatelliteTest, EmptyNameRunsNothing) {
    SetDestination("OUT.TXT");
    RunMenu({"o", ""});
    EXPECT_FALSE(OutputExists());
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractOneSatelliteTest, RunStartedDirectlyKeepsTheSetWritten) {
    SetDestination("OUT.TXT");
    rig.terminal.Answer("", testing::Seen::ByWaitsOnly);
    ExtractOneSatellite(rig.program, "SAMPLESAT");
    EXPECT_EQ(rig.program.elementSet.CatalogNumber, "15427");
    EXPECT_EQ(rig.program.elementSet.SatelliteName, "SAMPLESAT");
    EXPECT_FALSE(rig.program.channels.IsOpen(1));
    EXPECT_FALSE(rig.program.channels.IsOpen(2));
}

}  // namespace
}  // namespace velmo
