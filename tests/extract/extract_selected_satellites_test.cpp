/*
 * Runs the menu command "s", which goes through the bulletin once and writes the first set found
 * for each name selected with SelectNames. Sets come out in the bulletin's order, and the search
 * ends when all names are found, the bulletin ends or a key is pressed. After that come a summary
 * with the number of names found and, if some are missing, a second screen that lists them, so a
 * test with missing names scripts one more Enter. The tests follow this path for file, screen and
 * printer, along with duplicates, stop keys and failures.
 */
#include "extract/extract_selected_satellites.h"

#include <gtest/gtest.h>

#include "support/run_fixture.h"

namespace velmo {
namespace {

using testing::SampleSetLines;
using testing::TrimmedRow;

// Four sets in a known order, so that tests can select them in another order, leave some out or
// add names that aren't there.
class ExtractSelectedSatellitesTest : public testing::MemoryRunTest {
  protected:
    void SetUp() override {
        WriteBulletin(SampleSetLines("ALPHA", "00001") + SampleSetLines("BRAVO", "00002") +
                      SampleSetLines("CHARLIE", "00003") + SampleSetLines("DELTA", "00004"));
        SetDestination("OUT.TXT");
    }
    // ALPHA, then many sets of another name, then LASTSAT.
    // Sets between the first and the last, each named `filler`: a filler that holds a
    // selected name's text (without being its set) is read set by one set, one that
    // holds none is passed over a block at a time.
    void WriteLongBulletin(int sets, const std::string& filler = "FILLER") {
        // ALPHA in front gives a test a set that is written before the long stretch, and LASTSAT
        // behind it keeps a search for that name going through all the fillers.
        std::string text = SampleSetLines("ALPHA", "00001");
        for (int i = 0; i < sets; ++i)
            text += SampleSetLines(filler, "00009");
        WriteBulletin(text + SampleSetLines("LASTSAT", "00010"));
    }
};

// CHARLIE is selected first but written second, since the bulletin decides the order. The summary
// replaces the stop hint on row 23, which leaves row 24 empty.
TEST_F(ExtractSelectedSatellitesTest, FileGetsEverySelectedSetAndTheSummaryOverwritesTheHint) {
    SelectNames({"CHARLIE", "ALPHA"});
    RunMenu({"s", ""});
    EXPECT_EQ(Output(), FileOfSets({{"ALPHA", "00001"}, {"CHARLIE", "00003"}}));
    const Screen& pause = Wait(1);
    EXPECT_EQ(TrimmedRow(pause, 21), "");
    EXPECT_EQ(TrimmedRow(pause, 22), "Extracting selected satellites to OUT.TXT ...");
    EXPECT_EQ(TrimmedRow(pause, 23), " 2  satellite data sets written to OUT.TXT");
    EXPECT_EQ(TrimmedRow(pause, 24), "");
    EXPECT_EQ(TrimmedRow(pause, 25), "<Enter> to continue:");
    // Both names found: no list of names not found asks for another Enter.
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractSelectedSatellitesTest, StopHintIsHighlightedWhileTheSearchRuns) {
    SelectNames({"BRAVO"});
    // With 0 polls to wait for, the key is there at the first poll, before BRAVO is reached. The
    // terminal keeps the screen of that moment in atPolledKey, the one place where the hint can be
    // seen, as the summary later overwrites it.
    rig.terminal.PressAfterPolls(CharacterKey('x'), 0);
    RunMenu({"s"});
    ASSERT_TRUE(rig.terminal.atPolledKey.has_value());
    const Screen& searching = *rig.terminal.atPolledKey;
    EXPECT_EQ(TrimmedRow(searching, 22), "Extracting selected satellites to OUT.TXT ...");
    EXPECT_EQ(TrimmedRow(searching, 23), "Type any key to stop");
    EXPECT_EQ(searching.At(23, 1).foreground, Yellow);
    // The hint has 20 characters, so column 20 is its last highlighted one. The cursor goes back
    // to column 1 of the same row, which is where the summary is then written over the hint.
    EXPECT_EQ(searching.At(23, 20).foreground, Yellow);
    EXPECT_EQ(searching.At(23, 21).foreground, BrightWhite);
    EXPECT_EQ(searching.RawCursorRow(), 23);
    EXPECT_EQ(searching.RawCursorColumn(), 1);
    EXPECT_EQ(Output(), std::string(Heading));
}

TEST_F(ExtractSelectedSatellitesTest, KeyPressedWhileNoNameIsFoundStopsTheSearchWithin20Ms) {
    // The filler contains ZULU without being a match, so the search has to go set by set, the
    // slower way. The stop key must be noticed there too, even though no set gets written that
    // could prompt a look at the keyboard.
    WriteLongBulletin(200, "ZULU FILLER");
    SelectNames({"ZULU"});
    // The search looks at the clock every few lines; a millisecond passes each time.
    // No set is written.
    rig.clock.tick = 0.001;
    rig.terminal.PressAt(CharacterKey('x'), rig.clock, rig.clock.seconds + 0.010);
    RunMenu({"s"});
    ASSERT_TRUE(rig.terminal.PolledKeyTaken());
    EXPECT_LE(rig.terminal.takenAt - rig.terminal.pressedAt, 0.020);
    EXPECT_EQ(Output(), std::string(Heading));
    EXPECT_EQ(MenuWaits(), 2);
}

// Two answers follow "s": Enter at the summary and Enter at the list. The missing names start on
// row 3 in the order of their selection, without gaps for the names that were found.
TEST_F(ExtractSelectedSatellitesTest, NamesNotFoundAreCountedAndListedOnACleanScreen) {
    SelectNames({"BRAVO", "ZULU", "SAMPLESAT123", "DELTA"});
    RunMenu({"s", "", ""});
    EXPECT_EQ(Output(), FileOfSets({{"BRAVO", "00002"}, {"DELTA", "00004"}}));
    EXPECT_EQ(TrimmedRow(Wait(1), 23), " 2  satellite data sets written to OUT.TXT");
    const Screen& list = Wait(2);
    EXPECT_EQ(TrimmedRow(list, 1), " 2 satellites not found in BULLETIN.TXT");
    EXPECT_EQ(list.At(1, 2).foreground, Yellow);
    EXPECT_EQ(list.At(1, 2).background, Black);
    EXPECT_EQ(TrimmedRow(list, 2), "");
    EXPECT_EQ(TrimmedRow(list, 3), "ZULU");
    EXPECT_EQ(TrimmedRow(list, 4), "SAMPLESAT123");
    EXPECT_EQ(TrimmedRow(list, 5), "");
    EXPECT_EQ(list.At(3, 1).foreground, BrightWhite);
    EXPECT_EQ(TrimmedRow(list, 25), "<Enter> to continue:");
}

TEST_F(ExtractSelectedSatellitesTest, NoNamesSelectedReadsTheBulletinAndSummarisesZero) {
    SelectNames({});
    RunMenu({"s", ""});
    EXPECT_EQ(Output(), std::string(Heading));
    EXPECT_EQ(TrimmedRow(Wait(1), 23), " 0  satellite data sets written to OUT.TXT");
}

// The screen has no summary, so with nothing selected there is no report, no list and no pause,
// and the menu returns without a further key.
TEST_F(ExtractSelectedSatellitesTest, NoNamesSelectedOnTheScreenShowsNothing) {
    SelectNames({});
    SetDestination("SCRN:");
    RunMenu({"s"});
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractSelectedSatellitesTest, SearchEndsOnceEveryNameIsFound) {
    // The search ends at BRAVO, and the summary comes.
    SelectNames({"BRAVO", "ALPHA"});
    RunMenu({"s", ""});
    EXPECT_EQ(Output(), FileOfSets({{"ALPHA", "00001"}, {"BRAVO", "00002"}}));
    EXPECT_EQ(TrimmedRow(Wait(1), 23), " 2  satellite data sets written to OUT.TXT");
}

// The end of the search must depend on the names found, not on the sets seen. Counting the second
// ALPHA would reach two and end the search before BRAVO.
TEST_F(ExtractSelectedSatellitesTest, SecondSetOfAFoundNameIsNotWritten) {
    // Two ALPHA sets come before BRAVO: ALPHA gets its first, BRAVO is still found.
    WriteBulletin(SampleSetLines("ALPHA", "00001") + SampleSetLines("ALPHA", "00011") +
                  SampleSetLines("BRAVO", "00002"));
    SelectNames({"ALPHA", "BRAVO"});
    RunMenu({"s", ""});
    EXPECT_EQ(Output(), FileOfSets({{"ALPHA", "00001"}, {"BRAVO", "00002"}}));
    EXPECT_EQ(TrimmedRow(Wait(1), 23), " 2  satellite data sets written to OUT.TXT");
}

TEST_F(ExtractSelectedSatellitesTest, NameOnManySetsAmongOtherNamesGetsOnlyItsFirst) {
    // The loop adds the numbers 10002 to 10050, so DEBRIS stands on 50 sets in all and 49 of them
    // must be passed over. ZULU isn't in the bulletin and therefore keeps the search going to its
    // end.
    std::string text = SampleSetLines("DEBRIS", "00001");
    for (int i = 2; i <= 50; ++i)
        text += SampleSetLines("DEBRIS", std::to_string(10000 + i));
    WriteBulletin(text + SampleSetLines("ALPHA", "00002"));
    SelectNames({"DEBRIS", "ALPHA", "ZULU"});
    RunMenu({"s", "", ""});
    EXPECT_EQ(Output(), FileOfSets({{"DEBRIS", "00001"}, {"ALPHA", "00002"}}));
    EXPECT_EQ(TrimmedRow(Wait(1), 23), " 2  satellite data sets written to OUT.TXT");
    EXPECT_EQ(TrimmedRow(Wait(2), 3), "ZULU");
}

TEST_F(ExtractSelectedSatellitesTest, OneSetFoundBySeveralSlotsIsWrittenOnceUnderItsOwnName) {
    // The name's start, the whole name in lower case and the catalog number.
    WriteBulletin(SampleSetLines("ALPHA", "00001") + SampleSetLines("STARLINK-34713", "60001") +
                  SampleSetLines("BRAVO", "00002"));
    // "STARLINK-34" has 11 characters and so may match the start of a name, and "060001" is
    // catalog number 60001 with a leading zero. These three slots share one set, which is written
    // once, while the summary counts slots found: three plus BRAVO makes 4.
    SelectNames({"STARLINK-34", "starlink-34713", "060001", "BRAVO"});
    RunMenu({"s", ""});
    EXPECT_EQ(Output(), FileOfSets({{"STARLINK-34713", "60001"}, {"BRAVO", "00002"}}));
    // Every slot found: no list of names not found follows the summary.
    EXPECT_EQ(TrimmedRow(Wait(1), 23), " 4  satellite data sets written to OUT.TXT");
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractSelectedSatellitesTest, OneNameSelectedWithTwoSetsWritesOnlyTheFirst) {
    WriteBulletin(SampleSetLines("ALPHA", "00001") + SampleSetLines("ALPHA", "00011"));
    SelectNames({"ALPHA"});
    RunMenu({"s", ""});
    EXPECT_EQ(Output(), FileOfSets({{"ALPHA", "00001"}}));
}

// ALPHA has fewer than 11 characters, so it doesn't match the start of "alphabet", and BRAV is too
// short for BRAVO. Blanks before a name are ignored, and the set with the empty name matches no
// slot. CHARLIE is missing, which makes the search read all five sets and adds the Enter for the
// list.
TEST_F(ExtractSelectedSatellitesTest, NamesMatchWhateverTheCaseAndOnlyAtTheirFullLength) {
    WriteBulletin(SampleSetLines("alphabet", "00001") + SampleSetLines("Alpha", "00002") +
                  SampleSetLines("  bravo", "00003") + SampleSetLines("BRAV", "00004") +
                  SampleSetLines("", "00005"));
    SelectNames({"ALPHA", "BRAVO", "CHARLIE"});
    RunMenu({"s", "", ""});
    EXPECT_EQ(Output(), FileOfSets({{"Alpha", "00002"}, {"bravo", "00003"}}));
}

// One set settles both BRAVO slots at once. If it settled just the first, the other would stay
// open and turn up in the list of names not found.
TEST_F(ExtractSelectedSatellitesTest, NameInTwoSlotsIsWrittenOnceAndFoundInBoth) {
    SelectNames({"BRAVO", "CHARLIE", "BRAVO"});
    RunMenu({"s", ""});
    EXPECT_EQ(Output(), FileOfSets({{"BRAVO", "00002"}, {"CHARLIE", "00003"}}));
    // Both slots count as found: no list of names not found follows.
    EXPECT_EQ(TrimmedRow(Wait(1), 23), " 3  satellite data sets written to OUT.TXT");
    EXPECT_EQ(MenuWaits(), 2);
}

// What was found in one run must not carry over into the next. ALPHA would otherwise still count
// as found and be absent from the list, although the new bulletin doesn't have it.
TEST_F(ExtractSelectedSatellitesTest, NameFoundInAnEarlierRunIsListedWhenNowMissing) {
    SelectNames({"ALPHA", "BRAVO"});
    RunMenu({"s", ""});
    WriteBulletin(SampleSetLines("BRAVO", "00002"));
    const size_t waitsBefore = rig.terminal.waits.size();
    RunMenu({"s", "", ""});
    // The second run's keys: "s", Enter, Enter at its pause, Enter at the list.
    const Screen& list = rig.terminal.waits.at(waitsBefore + 3);
    EXPECT_EQ(TrimmedRow(list, 1), " 1 satellites not found in BULLETIN.TXT");
    EXPECT_EQ(TrimmedRow(list, 3), "ALPHA");
    EXPECT_EQ(TrimmedRow(list, 4), "");
}

TEST_F(ExtractSelectedSatellitesTest, StopKeyDuringALongSearchEndsTheRunAtOnce) {
    WriteLongBulletin(200, "LASTSAT FILLER");
    // ALPHA is written at the start, and the fillers contain LASTSAT without matching it, so the
    // key arrives during the slow part of the search with one complete set in the file.
    SelectNames({"LASTSAT", "ALPHA"});
    rig.clock.tick = 0.001;
    rig.terminal.PressAt(CharacterKey(' '), rig.clock, rig.clock.seconds + 0.010);
    RunMenu({"s"});
    // The key was taken soon after it was pressed; the file keeps the set written
    // before it, and neither summary nor list followed.
    ASSERT_TRUE(rig.terminal.PolledKeyTaken());
    EXPECT_LE(rig.terminal.takenAt - rig.terminal.pressedAt, 0.020);
    EXPECT_EQ(Output(), FileOfSets({{"ALPHA", "00001"}}));
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractSelectedSatellitesTest, ScreenShowsEachReportWithThePrintQuitPause) {
    SelectNames({"ALPHA", "CHARLIE"});
    SetDestination("SCRN:");
    RunMenu({"s", "", ""});
    const Screen& first = Wait(1);
    EXPECT_EQ(TrimmedRow(first, 1), "Satellite data from BULLETIN.TXT");
    ExpectReportOnScreen(first, ReportLines("ALPHA", "00001"));
    EXPECT_EQ(TrimmedRow(first, 25), "<Enter> to continue, P to print, Q to quit:");
    ExpectReportOnScreen(Wait(2), ReportLines("CHARLIE", "00003"));
    // Every name found: the run ends after the last pause.
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractSelectedSatellitesTest, ScreenPrintsOnPWithTheNoticeAndAWaitOfASecond) {
    SelectNames({"BRAVO"});
    SetDestination("SCRN:");
    double start = rig.clock.seconds;
    RunMenu({"s", "p"});
    ASSERT_EQ(rig.printer.jobs.size(), 1u);
    EXPECT_EQ(rig.printer.jobs[0], "Quennal  -  V1.0\r\n\r\n" + Report("BRAVO", "00002") + "\r\n");
    EXPECT_GT(rig.clock.seconds, start + 1.0);
    // The wait is made of naps of napLength, so it may pass the full second by at most one nap.
    EXPECT_LE(rig.clock.seconds, start + 1.0 + rig.clock.napLength);
}

// ZULU isn't found, but Q skips the list as well, so no answer is needed after it.
TEST_F(ExtractSelectedSatellitesTest, ScreenQuitEndsWithoutSummaryOrList) {
    SelectNames({"ALPHA", "ZULU"});
    SetDestination("SCRN:");
    RunMenu({"s", "q"});
    EXPECT_EQ(MenuWaits(), 2);
    EXPECT_TRUE(rig.printer.jobs.empty());
}

// The first Enter answers the pause at ALPHA's report. The search then runs on to the end of the
// bulletin, and the second Enter answers the list.
TEST_F(ExtractSelectedSatellitesTest, ScreenWithANameNotFoundListsIt) {
    SelectNames({"ALPHA", "ZULU"});
    SetDestination("SCRN:");
    RunMenu({"s", "", ""});
    EXPECT_EQ(TrimmedRow(Wait(2), 1), " 1 satellites not found in BULLETIN.TXT");
    EXPECT_EQ(TrimmedRow(Wait(2), 3), "ZULU");
}

TEST_F(ExtractSelectedSatellitesTest, PrinterAsDestinationGetsTheFileLayout) {
    SelectNames({"DELTA"});
    SetDestination("LPT1:");
    RunMenu({"s", ""});
    ASSERT_EQ(rig.printer.jobs.size(), 1u);
    EXPECT_EQ(rig.printer.jobs[0], FileOfSets({{"DELTA", "00004"}}));
    EXPECT_EQ(TrimmedRow(Wait(1), 23), " 1  satellite data sets written to LPT1:");
}

// The report itself scrolls over the screen here, so the summary comes below the separator on row
// 24 and not in place of the hint on row 23.
TEST_F(ExtractSelectedSatellitesTest, LowerCaseScrnWritesTheFileLayoutToTheScreenWithoutPauses) {
    SelectNames({"DELTA"});
    SetDestination("scrn:");
    RunMenu({"s", ""});
    const Screen& pause = Wait(1);
    EXPECT_EQ(TrimmedRow(pause, 24), " 1  satellite data sets written to scrn:");
    EXPECT_EQ(TrimmedRow(pause, 23), std::string(73, '-'));
    EXPECT_EQ(TrimmedRow(pause, 22), ReportLines("DELTA")[20]);
}

TEST_F(ExtractSelectedSatellitesTest, MissingBulletinSaysSoAndCreatesNothing) {
    rig.RemoveFile(bulletin);
    SelectNames({"ALPHA"});
    RunMenu({"s", ""});
    EXPECT_EQ(TrimmedRow(Wait(1), 21), "BULLETIN.TXT not found");
    EXPECT_FALSE(OutputExists());
}

// ALPHA's complete report and the first 19 lines of BRAVO's stay in the file. The mean motion of
// zero is printed as text at index 13 before the failure, and neither a summary nor a list follows
// it.
TEST_F(ExtractSelectedSatellitesTest, FailureInASecondReportKeepsWhatWasWritten) {
    std::string broken = SampleSetLines("BRAVO", "00002");
    broken.replace(broken.find("14.12345678"), 11, "00.00000000");
    WriteBulletin(SampleSetLines("ALPHA", "00001") + broken);
    SelectNames({"ALPHA", "BRAVO"});
    RunMenu({"s"});
    std::vector<std::string> partial = ReportLines("BRAVO", "00002");
    partial.resize(19);
    partial[13] = "Mean Motion                       00.00000000    revs/day";
    EXPECT_EQ(Output(), FileOfSets({{"ALPHA", "00001"}}) + "\r\n" + testing::CrLfLines(partial));
    EXPECT_EQ(MenuWaits(), 2);
}

}  // namespace
}  // namespace velmo
