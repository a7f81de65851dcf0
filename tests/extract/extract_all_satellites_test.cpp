/*
 * Runs the menu command "a" with scripted answers and compares what reaches the file, the screen
 * or the printer with the layout expected for the bulletin. A test first puts its bulletin and
 * destination in place, then calls RunMenu, and after that reads Output(), the printer's jobs or
 * Wait(n), the screen kept at one of the run's waits for an answer. Two menu waits mean that the
 * menu took the command and came back after it. The later tests do the same with large shared
 * bulletins and are skipped where those are absent.
 */
#include "extract/extract_all_satellites.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/bulletins.h"
#include "support/run_fixture.h"

namespace velmo {
namespace {

using testing::SampleSetLines;
using testing::TrimmedRow;

// Starts each test with three sets of different names and OUT.TXT as destination. A test that
// needs something else calls WriteBulletin or SetDestination again before RunMenu, and the later
// call replaces what was set here.
class ExtractAllSatellitesTest : public testing::RunTest {
  protected:
    void SetUp() override {
        WriteBulletin(SampleSetLines("ALPHA", "00001") + SampleSetLines("BRAVO", "00002") +
                      SampleSetLines("CHARLIE", "00003"));
        SetDestination("OUT.TXT");
    }
};

// The hint on row 23 stays and the summary goes below it on row 24. The run for selected
// satellites differs here: its summary takes the hint's row.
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
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractAllSatellitesTest, LinesBetweenSetsAreSkippedAndNamesKeep24Characters) {
    // At 40 characters this line is too long for a name line, so it can't be taken for the name of
    // the set below it. "short note" would fit, but an empty line parts it from the next set. The
    // expected names show the other two rules: 26 letters are cut after X, the 24th, and a leading
    // "0 " is dropped.
    std::string longLine(40, '=');
    WriteBulletin(longLine + "\r\n" + SampleSetLines("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "00001") +
                  longLine + "\r\nshort note\r\n\r\n" + SampleSetLines("0 BRAVO", "00002") +
                  SampleSetLines("0 STARLINK-34713", "60001"));
    RunMenu({"a", ""});
    EXPECT_EQ(Output(), FileOfSets({{"ABCDEFGHIJKLMNOPQRSTUVWX", "00001"},
                                    {"BRAVO", "00002"},
                                    {"STARLINK-34713", "60001"}}));
}

// The second set follows directly on the element lines of the first, so this also shows that a
// set's last line isn't taken for the next set's name.
TEST_F(ExtractAllSatellitesTest, SetsWithoutNameLinesHaveTheEmptyName) {
    // The element lines alone, with no name line before them.
    auto lines = [](std::string_view catalog) { return SampleSetLines("X", catalog).substr(3); };
    // The helper's substr(3) cuts off "X" and its CR LF, three characters, which leaves just the
    // two element lines.
    WriteBulletin(lines("00001") + lines("00002") + SampleSetLines("CHARLIE", "00003"));
    RunMenu({"a", ""});
    EXPECT_EQ(Output(), FileOfSets({{"", "00001"}, {"", "00002"}, {"CHARLIE", "00003"}}));
}

// One character more than the 24 a name may have. If the line of N's were accepted as a name, the
// ALPHA line would stand where the first element line has to be.
TEST_F(ExtractAllSatellitesTest, LineOfTwentyFiveCharactersIsNoNameLine) {
    // The 25-character line is skipped, so the set is cut from the next two lines.
    WriteBulletin(std::string(25, 'N') + "\r\n" + SampleSetLines("ALPHA", "00001"));
    RunMenu({"a", ""});
    EXPECT_EQ(Output(), FileOfSets({{"ALPHA", "00001"}}));
}

// BRAVO looks like a name line but has no element lines after it, and the last line is blanks
// without a line end. Neither may give a report or a failure: the run has to get through to its
// summary.
TEST_F(ExtractAllSatellitesTest, TextAfterTheLastSetIsSkippedAndTheSummaryFollows) {
    WriteBulletin(SampleSetLines("ALPHA", "00001") + "\r\nBRAVO\r\n/EX\r\n   ");
    RunMenu({"a", ""});
    EXPECT_EQ(Output(), FileOfSets({{"ALPHA", "00001"}}));
    EXPECT_EQ(TrimmedRow(Wait(1), 24), "Satellite elements written to OUT.TXT");
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractAllSatellitesTest, FailureMidReportKeepsThePartialReport) {
    std::string broken = SampleSetLines("BRAVO", "00002");
    // Both numbers have 11 characters, so the columns behind the mean motion stay where they were
    // and only this value is bad. If the sample set no longer held 14.12345678, find would give
    // npos and replace would throw std::out_of_range.
    broken.replace(broken.find("14.12345678"), 11, "-1.00000000");
    WriteBulletin(SampleSetLines("ALPHA", "00001") + broken + SampleSetLines("CHARLIE", "00003"));
    RunMenu({"a"});
    std::vector<std::string> partial = ReportLines("BRAVO", "00002");
    // The first 19 report lines are written before the failure, and the rest are missing. Index
    // 13, the 14th line, shows the bad mean motion as it stands in the bulletin, so the value is
    // printed before the step that fails on it.
    partial.resize(19);
    partial[13] = "Mean Motion                       -1.00000000    revs/day";
    EXPECT_EQ(Output(), FileOfSets({{"ALPHA", "00001"}}) + "\r\n" + testing::CrLfLines(partial));
    // A run cut short by a failure must still close channels 1 and 2; the comparison above relies
    // on the partial text having reached the file.
    EXPECT_FALSE(rig.program.channels.IsOpen(1));
    EXPECT_FALSE(rig.program.channels.IsOpen(2));
}

// The key is waiting before the run begins, yet ALPHA is written whole: a stop key takes effect
// between sets, not inside one.
TEST_F(ExtractAllSatellitesTest, KeyTypedAheadStopsTheRunAfterTheFirstSet) {
    rig.terminal.TypeAhead(CharacterKey('s'));
    RunMenu({"a"});
    EXPECT_EQ(Output(), FileOfSets({{"ALPHA", "00001"}}));
    EXPECT_TRUE(rig.terminal.PolledKeyTaken());
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractAllSatellitesTest, KeyPressedDuringTheRunStopsItWithin20MsAfterACompleteSet) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += SampleSetLines("FILLER", "00009");
    WriteBulletin(text);
    // The run looks at the clock every few sets; a millisecond passes each time.
    rig.clock.tick = 0.001;
    // With one millisecond per clock reading, the key comes due after about four readings. A run
    // that read the clock and looked for a key at each set would end after about four sets and
    // miss the lower bound of 20 below; one that looked too seldom would exceed the 20 ms.
    rig.terminal.PressAt(CharacterKey('s'), rig.clock, rig.clock.seconds + 0.004);
    RunMenu({"a"});
    ASSERT_TRUE(rig.terminal.PolledKeyTaken());
    EXPECT_LE(rig.terminal.takenAt - rig.terminal.pressedAt, 0.020);
    // The file ends after the last complete set, and no summary was shown.
    std::string output = Output();
    // One separator closes each set, so counting separators counts the complete sets. The output
    // is then compared with a file of exactly that many sets, which fails if part of another
    // report follows the last separator.
    size_t sets = 0;
    for (size_t at = output.find(Separator()); at != output.npos;
         at = output.find(Separator(), at + 1))
        ++sets;
    EXPECT_GE(sets, 20u);
    EXPECT_LT(sets, 200u);
    EXPECT_EQ(output, FileOfSets(std::vector<std::vector<std::string>>(sets, {"FILLER", "00009"})));
    EXPECT_EQ(MenuWaits(), 2);
}

TEST_F(ExtractAllSatellitesTest, ScreenShowsEverySetOnItsOwnTitledScreen) {
    SetDestination("SCRN:");
    // One Enter for each of the three reports. On the screen no summary pause follows the last
    // one, so a fourth Enter isn't needed.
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
    // The notice is shown during a timed wait and not while an answer is awaited, so Wait(n) can't
    // return that screen. Keeping every screen lets ShownWithRow find it afterwards.
    rig.terminal.keepEveryScreen = true;
    double start = rig.clock.seconds;
    // Enter passes ALPHA, P prints BRAVO and goes on without a further key, and the last Enter
    // passes CHARLIE. That is why one job is expected and Wait(3) shows CHARLIE.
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

// All three sets arrive as a single print job with the same text a file would get, unlike the
// separate titled job that P prints from the screen.
TEST_F(ExtractAllSatellitesTest, PrinterAsDestinationGetsTheFileLayout) {
    SetDestination("LPT1:");
    RunMenu({"a", ""});
    ASSERT_EQ(rig.printer.jobs.size(), 1u);
    EXPECT_EQ(rig.printer.jobs[0],
              FileOfSets({{"ALPHA", "00001"}, {"BRAVO", "00002"}, {"CHARLIE", "00003"}}));
    EXPECT_EQ(TrimmedRow(Wait(1), 24), "Satellite elements written to LPT1:");
}

// No Enter is scripted after "a": a refused job leads back to the menu without the summary pause.
TEST_F(ExtractAllSatellitesTest, RefusingPrinterFailsTheRun) {
    SetDestination("LPT1:");
    rig.printer.refuse = true;
    RunMenu({"a"});
    EXPECT_EQ(MenuWaits(), 2);
}

// The screen layout with its pauses belongs to "SCRN:" in capitals. In lower case the name gets
// the file layout, so the last report's final line, index 20, and the 73 dashes end up just above
// the summary.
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
    // The old text is there so that a destination which was emptied or rewritten can be told from
    // one that was left alone.
    rig.WriteCurrentFile("OUT.TXT", "old contents");
    rig.program.settings.TextBulletinName = "BULL*.TXT";
    RunMenu({"a"});
    EXPECT_EQ(Output(), "old contents");
}

// Real bulletins through the all-satellites run to a file: one report per set.
struct RealBulletin {
    // The name of the file in the shared folder, which LinkBulletin looks up.
    const char* file;
    // The number of reports the run must write for this file, which is also the number of
    // separators.
    int reports;
};

class AllSatellitesOfSharedBulletinTest : public testing::RunTest {
  protected:
    // The shared bulletin as BULLETIN.TXT; false when the shared folder is absent.
    bool LinkBulletin(const char* file) {
        std::optional<std::filesystem::path> path = testing::SharedBulletinPath(file);
        if (!path)
            return false;
        // A link lets the run read the large file in place instead of a copy. This overload of
        // create_symlink throws if BULLETIN.TXT already exists, so a test must not write its own
        // bulletin before calling LinkBulletin.
        std::filesystem::create_symlink(*path, rig.drive.Current() / "BULLETIN.TXT");
        SetDestination("OUT.TXT");
        return true;
    }
};

// GetParam needs a TEST_P test, so the parameter is added here and not in the base, which the
// TEST_F tests below use for LinkBulletin alone.
class AllSatellitesOfRealBulletinTest : public AllSatellitesOfSharedBulletinTest,
                                        public ::testing::WithParamInterface<RealBulletin> {};

// Searching on from the next character counts overlapping matches too: "\r\nA\r\n" is found twice
// in "\r\nA\r\nA\r\n", where the middle line end belongs to both.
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
    // The line end in front ties the match to the start of a line. Names and separators are
    // counted apart, so a report that began but didn't finish would make the two counts differ.
    EXPECT_EQ(CountOf(output, "\r\nSatellite Name:"), GetParam().reports);
    EXPECT_EQ(CountOf(output, "\r\n" + std::string(73, '-') + "\r\n"), GetParam().reports);
    EXPECT_TRUE(output.ends_with(std::string(73, '-') + "\r\n"));
}

// Row 1 and row 2 of every report, in order.
std::vector<std::string> NameAndNumberRows(const std::string& output) {
    std::vector<std::string> rows;
    for (size_t at = output.find("\r\nSatellite Name:"); at != std::string::npos;
         at = output.find("\r\nSatellite Name:", at + 1)) {
        // Starting at at + 2 skips the line end that is part of the match. With at = 0 and a first
        // row of 61 characters, that row's line end is at 63 and row two starts at 65; if row two
        // has 62 characters, end is 127 and the 125 characters from 2 on are taken. Both rows must
        // end in CR LF.
        size_t rowTwo = output.find("\r\n", at + 2) + 2;
        size_t end = output.find("\r\n", rowTwo);
        rows.push_back(output.substr(at + 2, end - at - 2));
    }
    return rows;
}

TEST_F(AllSatellitesOfSharedBulletinTest, TwoLineFileWithoutNamesGivesEverySetUnderItsNumber) {
    if (!LinkBulletin("twoline-nonames-2021.txt"))
        GTEST_SKIP() << "no shared bulletins";
    RunMenu({"a", ""});
    // The catalog numbers of the file's lines 1, in order.
    std::vector<std::string> expected;
    std::istringstream file(testing::ReadHostFile(rig.drive.Current() / "BULLETIN.TXT"));
    for (std::string line; std::getline(file, line);)
        if (line.starts_with("1 "))
            expected.push_back(Pad("Satellite Name:", 39) +
                               "Launch Year:        " + line.substr(9, 2) + "\r\n" +
                               Pad(Pad("Catalog Number:", 24) + line.substr(2, 5), 39) +
                               "Launch Number:      " + line.substr(11, 3));
    ASSERT_EQ(expected.size(), 1096u);
    EXPECT_EQ(NameAndNumberRows(Output()), expected);
}

TEST_F(AllSatellitesOfSharedBulletinTest, AmsatBulletinGivesEverySetUnderItsName) {
    if (!LinkBulletin("amsat-bulletin-2018.txt"))
        GTEST_SKIP() << "no shared bulletins";
    RunMenu({"a", ""});
    std::vector<std::string> rows = NameAndNumberRows(Output());
    // This has to stop the test on a mismatch, because front() and back() below are undefined on
    // an empty vector.
    ASSERT_EQ(rows.size(), 174u);
    EXPECT_TRUE(rows.front().starts_with(Pad(Pad("Satellite Name:", 24) + "AO-07", 39) +
                                         "Launch Year:        74\r\nCatalog Number:         07530"))
        << rows.front();
    EXPECT_TRUE(rows.back().starts_with(Pad(Pad("Satellite Name:", 24) + "OBJECT PF", 39)))
        << rows.back();
    for (const std::string& row : rows)
        EXPECT_EQ(row.find("AMSA"), std::string::npos) << row;
}

// Each entry runs the test once, on files with either kind of line end and with or without names.
// The counts belong to the exact contents of the shared files, so a replaced file needs its count
// changed here as well.
INSTANTIATE_TEST_SUITE_P(Bulletins, AllSatellitesOfRealBulletinTest,
                         ::testing::Values(RealBulletin{"amsat-bulletin-2018.txt", 174},
                                           RealBulletin{"twoline-nonames-2021.txt", 1096},
                                           RealBulletin{"malformed-handedited-2020.txt", 2},
                                           RealBulletin{"celestrak-active-2022.txt", 6789},
                                           RealBulletin{"celestrak-visual-2016-crlf.txt", 144},
                                           RealBulletin{"celestrak-visual-2013.txt", 145},
                                           RealBulletin{"celestrak-stations-2026-crlf.txt", 25},
                                           RealBulletin{"catalog-spacetrack-3le-2022.txt", 24132},
                                           RealBulletin{"old-1999-catalog-crlf.tle", 8087}));

}  // namespace
}  // namespace velmo
