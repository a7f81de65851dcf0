/*
 * Runs the menu command "o", which asks for a name or catalog number and extracts the first set
 * that matches it. The answers given to RunMenu are the command, the text typed at the name prompt
 * and the reply to the closing pause, so Wait(2) is the screen at that pause. The file and the
 * printer get the heading, an empty line and one report without the separator that the other two
 * commands write. The last test calls ExtractOneSatellite directly and so covers the run without
 * the menu around it.
 */
#include "extract/extract_one_satellite.h"

#include <gtest/gtest.h>

#include "support/run_fixture.h"

namespace velmo {
namespace {

using testing::SampleReportLines;
using testing::SampleSetLines;
using testing::TrimmedRow;

// FIRSTSAT has to be passed over before a match, and the two SAMPLESAT sets differ in their
// catalog number, so a report shows which of them was taken.
class ExtractOneSatelliteTest : public testing::MemoryRunTest {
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
    // "Satellite " fills columns 1 to 10, NOSUCHSAT columns 11 to 19 and " not found in " columns
    // 20 to 33, so the bulletin's name starts at 34. The columns checked lie on both sides of
    // these borders.
    EXPECT_EQ(pause.At(24, 10).foreground, BrightWhite);
    EXPECT_EQ(pause.At(24, 11).foreground, Yellow);
    EXPECT_EQ(pause.At(24, 19).foreground, Yellow);
    EXPECT_EQ(pause.At(24, 20).foreground, BrightWhite);
    EXPECT_EQ(pause.At(24, 34).foreground, Yellow);
    EXPECT_EQ(TrimmedRow(pause, 25), "<Enter> to continue:");
}

// The typed text has 12 characters, so SAMPLESAT1234 doesn't match although it begins with them.
// Case is ignored, which makes SampleSat123 the first match, ahead of the set spelled in capitals.
TEST_F(ExtractOneSatelliteTest, NameOfTwelveCharactersOrMoreMatchesTheWholeName) {
    WriteBulletin(SampleSetLines("SAMPLESAT1234", "11111") +
                  SampleSetLines("SampleSat123", "22222") +
                  SampleSetLines("SAMPLESAT123", "33333"));
    SetDestination("OUT.TXT");
    RunMenu({"o", "samplesat123", ""});
    EXPECT_EQ(Output(), std::string(Heading) + "\r\n" + Report("SampleSat123", "22222"));
    EXPECT_EQ(TrimmedRow(Wait(2), 24), "SAMPLESAT123 data written to OUT.TXT");
}

// "starlink-10" has exactly 11 characters, the length at which the typed text may be just the
// beginning of a name.
TEST_F(ExtractOneSatelliteTest, ElevenCharactersMatchTheStartOfALongerName) {
    WriteBulletin(SampleSetLines("STARLINK-1007", "44713") +
                  SampleSetLines("STARLINK-34713", "60001"));
    SetDestination("OUT.TXT");
    RunMenu({"o", "starlink-10", ""});
    EXPECT_EQ(Output(), std::string(Heading) + "\r\n" + Report("STARLINK-1007", "44713"));
}

// "Samplesat e" is again 11 characters long and matches by its start, once the blanks before the
// bulletin's name are dropped. The report has the name in the bulletin's spelling, while the
// message repeats the typed text in capitals.
TEST_F(ExtractOneSatelliteTest, ReportShowsTheBulletinsNameAndTheMessageTheTypedText) {
    WriteBulletin(SampleSetLines("  samplesat extra"));
    SetDestination("OUT.TXT");
    RunMenu({"o", "Samplesat e", ""});
    EXPECT_EQ(Output(), std::string(Heading) + "\r\n" + Report("samplesat extra"));
    EXPECT_EQ(TrimmedRow(Wait(2), 24), "SAMPLESAT E data written to OUT.TXT");
}

// Catalog numbers as typed: digits with or without leading zeros, or Alpha-5.
struct NumberCase {
    const char* typed;
    // The five-column catalog field as it stands in the bulletin, with blanks or zeros in front
    // where the number is short.
    const char* catalog;
};

class ExtractOneSatelliteByNumberTest : public testing::MemoryRunTest,
                                        public ::testing::WithParamInterface<NumberCase> {};

// The first set has digits for a name and another catalog number, and must be passed over. LATER
// carries the wanted number too, so the report also shows that the first of two equal numbers
// wins.
TEST_P(ExtractOneSatelliteByNumberTest, CatalogNumberFindsTheSetWhateverItsName) {
    WriteBulletin(SampleSetLines("25544", "11111") + SampleSetLines("OTHER", "22222") +
                  SampleSetLines("ISS (ZARYA)", GetParam().catalog) +
                  SampleSetLines("LATER", GetParam().catalog));
    SetDestination("OUT.TXT");
    RunMenu({"o", GetParam().typed, ""});
    EXPECT_EQ(Output(), std::string(Heading) + "\r\n" + Report("ISS (ZARYA)", GetParam().catalog));
}

INSTANTIATE_TEST_SUITE_P(Numbers, ExtractOneSatelliteByNumberTest,
                         ::testing::Values(NumberCase{"44713", "44713"},
                                           NumberCase{"044713", "44713"}, NumberCase{"5", "    5"},
                                           NumberCase{"0005", "00005"},
                                           NumberCase{"t0042", "T0042"},
                                           NumberCase{"270042", "T0042"}));

TEST_F(ExtractOneSatelliteTest, ScreenShowsTitledReportAndPrintsOnPWithoutNotice) {
    SetDestination("SCRN:");
    RunMenu({"o", "samplesat", "p"});
    const Screen& pause = Wait(2);
    EXPECT_EQ(TrimmedRow(pause, 1), "Satellite data from BULLETIN.TXT");
    EXPECT_EQ(pause.At(1, 1).foreground, Yellow);
    EXPECT_EQ(pause.At(1, 1).background, Black);
    // The title is 32 characters long, so column 40 lies beyond it and shows the screen's own
    // background instead of the title's black.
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

// With no report to show, the message takes row 3 under the title, and the pause no longer offers
// P.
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

// "scrn:" in lower case gets the file's text without the title or the print prompt. The Enter
// given here answers the closing pause, not a pause of the report.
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

// The message is on row 22 because the name prompt already used row 21; the commands without that
// prompt show it on row 21.
TEST_F(ExtractOneSatelliteTest, MissingBulletinIsReportedAndNoDestinationIsCreated) {
    rig.RemoveFile(bulletin);
    SetDestination("OUT.TXT");
    RunMenu({"o", "samplesat", ""});
    EXPECT_EQ(TrimmedRow(Wait(2), 22), "BULLETIN.TXT not found");
    EXPECT_EQ(TrimmedRow(Wait(2), 25), "<Enter> to continue:");
    EXPECT_FALSE(OutputExists());
}

// The name matches, but the bulletin ends before its element lines. That counts as not found and
// must not become a read failure.
TEST_F(ExtractOneSatelliteTest, NameLineWithoutItsSetAtTheEndIsNotFound) {
    WriteBulletin(SampleSetLines("FIRSTSAT") + "SAMPLESAT\r\n");
    SetDestination("OUT.TXT");
    RunMenu({"o", "samplesat", ""});
    EXPECT_EQ(Output(), std::string(Heading) + "\r\n");
    EXPECT_EQ(TrimmedRow(Wait(2), 24), "Satellite SAMPLESAT not found in BULLETIN.TXT");
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractOneSatelliteTest, FailureInsideTheSetStillGoesToTheTrap) {
    std::string broken = SampleSetLines("SAMPLESAT");
    // The replacement has the same 11 characters in length, so just the mean motion changes, to
    // zero. The report has begun by the time this fails, and the run goes back to the menu without
    // the closing pause, so no third answer is scripted.
    broken.replace(broken.find("14.12345678"), 11, "00.00000000");
    WriteBulletin(broken);
    SetDestination("OUT.TXT");
    RunMenu({"o", "samplesat"});
    EXPECT_TRUE(Output().starts_with(std::string(Heading) + "\r\nSatellite Name:"));
    EXPECT_EQ(MenuWaits(), 2);
}

// An empty answer at the name prompt leads back to the menu before the destination is created.
TEST_F(ExtractOneSatelliteTest, EmptyNameRunsNothing) {
    SetDestination("OUT.TXT");
    RunMenu({"o", ""});
    EXPECT_FALSE(OutputExists());
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractOneSatelliteTest, RunStartedDirectlyWritesTheSetAndClosesItsChannels) {
    SetDestination("OUT.TXT");
    // The run ends with its pause even without the menu, so the Enter for it has to be queued
    // before the call.
    rig.terminal.Answer("", testing::Seen::ByWaitsOnly);
    ExtractOneSatellite(rig.program, "SAMPLESAT");
    EXPECT_EQ(Output(), Heading + std::string("\r\n") + Report("SAMPLESAT"));
    EXPECT_FALSE(rig.program.channels.IsOpen(1));
    EXPECT_FALSE(rig.program.channels.IsOpen(2));
}

}  // namespace
}  // namespace velmo
