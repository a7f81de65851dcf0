/*
 * Drives the main menu, and the whole program from its credits page on, with keys queued
 * beforehand, and compares the screens that result. The terminal keeps a copy of the screen for
 * each wait for a key, so an answer of n characters takes n + 1 waits, the last one for Enter. The
 * rig's own screen shows only the final state. Every script has to bring the run to its end, by q
 * or by a break, because the checks start after the call returns.
 */
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/start_up.h"
#include "support/program_rig.h"
#include "support/sample_set.h"
#include "support/whole_screen_console.h"

namespace velmo {
namespace {

using testing::MemoryProgramRig;
using testing::TrimmedRow;

// The main menu as it stands with the default settings.
const char* const DefaultMenuRows[] = {
    "Quennal  -  Main Menu  -  V1.0",
    "",
    "",
    "     [U]npack Bulletin Element File BULLETIN.ARC",
    "",
    "     Extract elements from BULLETIN.TXT to SCRN:",
    "        [A]ll satellites",
    "        [S]elected satellites",
    "        [O]ne satellite",
    "",
    "     Set Program [D]efaults",
    "",
    "     [V]iew a file",
    "",
    "     [H]elp",
    "",
    "     [Q]uit",
    "",
    "Selection:",
};

class MainMenuTest : public ::testing::Test {
  protected:
    MemoryProgramRig rig;
    // Refers to the rig's live screen, so the rig has to be declared before it.
    Screen& screen = rig.screen();
};

TEST_F(MainMenuTest, DefaultMenuShowsEveryRowAsLaidOut) {
    rig.terminal.Answer("q");
    RunMainMenu(rig.program);
    const Screen& shown = rig.terminal.waits.at(0);
    // Screen rows count from 1 and the array from 0.
    for (int row = 1; row <= 19; ++row)
        EXPECT_EQ(TrimmedRow(shown, row), DefaultMenuRows[row - 1]) << "row " << row;
    EXPECT_EQ(shown.RawCursorRow(), 19);
    // "Selection:" takes 10 columns and a blank follows, so typing starts in column 12.
    EXPECT_EQ(shown.RawCursorColumn(), 12);
}

// The menu comes back after every selection; its rows show the settings as they stand
// then, also those just changed in the defaults menu.
TEST_F(MainMenuTest, RowsShowTheSettingsAsChangedByTheLastSelection) {
    // After the x, d opens the defaults menu, where t and p take the two file names, and d with p
    // makes the printer the destination. The empty answer leaves that menu. The names are typed in
    // small letters and shown in capitals.
    rig.terminal.Answer("x").Answer("d").Answer("t").Answer("nasa.txt").Answer("p");
    rig.terminal.Answer("nasa.arc").Answer("d").Answer("p").Answer("").Answer("q");
    RunMainMenu(rig.program);
    const auto& waits = rig.terminal.waits;
    const Screen& first = waits.at(0);
    const Screen& again = waits.at(2);                // after "x", which names no row
    // The last answer takes two waits, one for the q and one for Enter, so the untouched menu is
    // the last but one.
    const Screen& last = waits.at(waits.size() - 2);  // before the "q"
    for (const Screen* shown : {&first, &again}) {
        EXPECT_EQ(TrimmedRow(*shown, 4), DefaultMenuRows[3]);
        EXPECT_EQ(TrimmedRow(*shown, 6), DefaultMenuRows[5]);
    }
    EXPECT_EQ(TrimmedRow(last, 1), DefaultMenuRows[0]);
    EXPECT_EQ(TrimmedRow(last, 4), "     [U]npack Bulletin Element File NASA.ARC");
    EXPECT_EQ(TrimmedRow(last, 6), "     Extract elements from NASA.TXT to LPT1:");
    EXPECT_EQ(TrimmedRow(last, 19), "Selection:");
}

TEST_F(MainMenuTest, HotKeysAndValuesAreYellowOnBlueAndTheRestBrightWhite) {
    rig.terminal.Answer("q");
    RunMainMenu(rig.program);
    const Screen& shown = rig.terminal.waits.at(0);
    EXPECT_EQ(shown.At(1, 1).foreground, Yellow);
    EXPECT_EQ(shown.At(1, 1).background, Black);
    // The title is 30 characters long, and its black background ends with it.
    EXPECT_EQ(shown.At(1, 31).background, Blue);
    struct Spot {
        int row, column;
        uint8_t foreground;
    };
    // The spots lie on both sides of each colour change. On row 4 the value starts in column 37,
    // and BULLETIN.ARC fills it up to column 48. The brackets around a hot key stay bright white.
    for (Spot spot :
         {Spot{4, 6, 15}, Spot{4, 7, Yellow}, Spot{4, 8, 15}, Spot{4, 36, 15}, Spot{4, 37, Yellow},
          Spot{4, 48, Yellow}, Spot{6, 27, 15}, Spot{6, 28, Yellow}, Spot{6, 40, 15},
          Spot{6, 44, Yellow}, Spot{7, 10, Yellow}, Spot{11, 19, Yellow}, Spot{11, 20, 15},
          Spot{17, 7, Yellow}, Spot{17, 8, 15}, Spot{19, 1, 15}}) {
        EXPECT_EQ(shown.At(spot.row, spot.column).foreground, spot.foreground)
            << spot.row << "," << spot.column;
        EXPECT_EQ(shown.At(spot.row, spot.column).background, Blue);
    }
}

// The directory goes before both bulletin names but not before the destination, which carries a
// path of its own. The capital Q ends the menu just as the small one does.
TEST_F(MainMenuTest, SettingsJoinDirectoryAndNames) {
    rig.program.settings.BulletinDirectory = "C:\\SAT\\";
    rig.program.settings.Destination = "C:\\SAT\\OUT.TXT";
    rig.terminal.Answer("Q");
    RunMainMenu(rig.program);
    const Screen& shown = rig.terminal.waits.at(0);
    EXPECT_EQ(TrimmedRow(shown, 4), "     [U]npack Bulletin Element File C:\\SAT\\BULLETIN.ARC");
    EXPECT_EQ(TrimmedRow(shown, 6),
              "     Extract elements from C:\\SAT\\BULLETIN.TXT to C:\\SAT\\OUT.TXT");
}

// The bulletin paths are 76 characters long and do not fit behind their labels, so each moves
// whole to the next row. With " to" the second reaches column 79, which sends SCRN: to yet another
// row. That makes three extra rows, and the prompt moves from 19 to 22.
TEST_F(MainMenuTest, LongValueRunsOntoTheNextRowAndPushesTheRowsDown) {
    rig.program.settings.BulletinDirectory = "C:\\" + std::string(60, 'D') + "\\";
    rig.terminal.Answer("Q");
    RunMainMenu(rig.program);
    const Screen& shown = rig.terminal.waits.at(0);
    EXPECT_EQ(TrimmedRow(shown, 4), "     [U]npack Bulletin Element File");
    EXPECT_EQ(TrimmedRow(shown, 5), "C:\\" + std::string(60, 'D') + "\\BULLETIN.ARC");
    EXPECT_EQ(TrimmedRow(shown, 7), "     Extract elements from");
    EXPECT_EQ(TrimmedRow(shown, 8), "C:\\" + std::string(60, 'D') + "\\BULLETIN.TXT to");
    EXPECT_EQ(TrimmedRow(shown, 9), "SCRN:");
    EXPECT_EQ(TrimmedRow(shown, 22), "Selection:");
}

struct UrlRowCase {
    const char* what;
    std::string url;
    std::string shown;  // on row 4 after "     [U]npack Bulletin Element File "
};

// GoogleTest finds this by overload lookup and uses it to show the parameter as its URL.
void PrintTo(const UrlRowCase& c, std::ostream* out) {
    *out << c.url;
}

// MainMenuTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class PackedUrlRowTest : public MainMenuTest, public ::testing::WithParamInterface<UrlRowCase> {};

TEST_P(PackedUrlRowTest, UrlStandsOnRowFourWithoutTheDirectory) {
    const UrlRowCase& c = GetParam();
    rig.program.settings.BulletinDirectory = "C:\\SAT\\";
    rig.program.settings.PackedBulletinName = c.url;
    rig.terminal.Answer("Q");
    RunMainMenu(rig.program);
    const Screen& shown = rig.terminal.waits.at(0);
    EXPECT_EQ(TrimmedRow(shown, 4), "     [U]npack Bulletin Element File " + c.shown);
    EXPECT_EQ(TrimmedRow(shown, 5), "");
    EXPECT_EQ(TrimmedRow(shown, 6), "     Extract elements from C:\\SAT\\BULLETIN.TXT to SCRN:");
    // The value has columns 37 to 80, which is 44 characters. The dots of a shortened URL are
    // highlighted too.
    for (int column = 37; column < 37 + static_cast<int>(c.shown.size()); ++column)
        EXPECT_EQ(shown.At(4, column).foreground, HighlightColor) << column;
}

const std::string CelestrakUrl =
    "https://celestrak.org/NORAD/elements/gp.php?GROUP=stations&FORMAT=tle";
const std::string FullRowUrl = "http://127.0.0.1:8080/" + std::string(22, 'x');  // 44 characters

// A URL that is too long keeps its end: three dots and the last 41 characters fill the 44 columns.
// One of 45 characters therefore loses its first 4. The scheme counts in capitals too, since no
// directory is put before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackedUrlRowTest,
    ::testing::Values(
        UrlRowCase{"Short", "http://127.0.0.1:8080/stations.tle",
                   "http://127.0.0.1:8080/stations.tle"},
        UrlRowCase{"FillsTheRow", FullRowUrl, FullRowUrl},
        UrlRowCase{"OneTooLong", FullRowUrl + "y", "..." + (FullRowUrl + "y").substr(4)},
        UrlRowCase{"Celestrak", CelestrakUrl,
                   "..." + CelestrakUrl.substr(CelestrakUrl.size() - 41)},
        UrlRowCase{"SchemeInCapitals", "HTTPS://EXAMPLE.ORG/GP", "HTTPS://EXAMPLE.ORG/GP"}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(MainMenuTest, AnswersThatSelectNothingRedrawTheMenu) {
    // Empty, blanks, a longer word, an unknown letter: each redraws; then q ends.
    rig.terminal.Answer("").Answer("   ").Answer("QUIT").Answer("x").Answer("7").Answer(" q ");
    RunMainMenu(rig.program);
    int freshPrompts = 0;
    for (const Screen& shown : rig.terminal.waits) {
        // Only a prompt with nothing typed yet has the cursor here, as each typed character moves
        // it on. This counts menus drawn, not keys read.
        if (shown.RawCursorRow() == 19 && shown.RawCursorColumn() == 12) {
            ++freshPrompts;
            EXPECT_EQ(TrimmedRow(shown, 1), "Quennal  -  Main Menu  -  V1.0");
            EXPECT_EQ(TrimmedRow(shown, 20), "");
        }
    }
    // One menu for each of the six answers. The last is accepted with blanks around the q, while
    // QUIT is not taken for its first letter.
    EXPECT_EQ(freshPrompts, 6);
    EXPECT_EQ(rig.terminal.KeysLeft(), 0u);
}

// Row 19 still holds the refused answer at the end, which shows that the menu was not drawn again.
// The prompt is repeated on row 22, below the message.
TEST_F(MainMenuTest, CommaAnswerBringsRedoFromStartWithoutARedraw) {
    rig.terminal.Answer("a,b").Answer("q");
    RunMainMenu(rig.program);
    EXPECT_EQ(TrimmedRow(screen, 19), "Selection: a,b");
    EXPECT_EQ(TrimmedRow(screen, 20), "");
    EXPECT_EQ(TrimmedRow(screen, 21), "Redo from start");
    EXPECT_EQ(TrimmedRow(screen, 22), "Selection: q");
}

TEST_F(MainMenuTest, OneSatelliteWithAnEmptyNameReturnsToAFreshMenu) {
    rig.terminal.Answer("o").Answer("").Answer("q");
    RunMainMenu(rig.program);
    // Waits 0 and 1 belong to the o and its Enter, so wait 2 is the name prompt.
    const Screen& namePrompt = rig.terminal.waits.at(2);
    EXPECT_EQ(TrimmedRow(namePrompt, 21), "Satellite Name:");
    EXPECT_EQ(TrimmedRow(screen, 19), "Selection: q");
}

TEST_F(MainMenuTest, HelpShowsFourPagesAndReturns) {
    // The four empty answers turn the four help pages, the first of which stands at wait 2.
    rig.terminal.Answer("h").Answer("").Answer("").Answer("").Answer("").Answer("q");
    RunMainMenu(rig.program);
    EXPECT_EQ(TrimmedRow(rig.terminal.waits.at(2), 1), "Quennal  -  Help  -  V1.0");
    EXPECT_EQ(TrimmedRow(rig.terminal.waits.at(2), 25), "<Enter> to continue:");
    EXPECT_EQ(TrimmedRow(screen, 1), "Quennal  -  Main Menu  -  V1.0");
}

// These tests go through RunProgram, so each script begins with an empty answer that passes the
// credits page.
class StartUpTest : public MainMenuTest {};

TEST_F(StartUpTest, CreditsThenMenuThenQuitEndsWithStatusZero) {
    rig.terminal.Answer("").Answer("q");
    EXPECT_EQ(RunProgram(rig.program), 0);
    const Screen& credits = rig.terminal.waits.at(0);
    EXPECT_EQ(TrimmedRow(credits, 4), "               Quennal  -  VELMO.EXE");
    EXPECT_EQ(TrimmedRow(credits, 25), "<Enter> to continue:");
    EXPECT_EQ(credits.At(3, 1).background, Blue);
    // The text of these rows starts exactly in column 22: 21 blanks, then index 21 of the row
    // text.
    for (int row : {6, 7, 8}) {
        EXPECT_EQ(credits.RowText(row).substr(0, 21), std::string(21, ' ')) << row;
        EXPECT_NE(credits.RowText(row)[21], ' ') << row;
    }
    EXPECT_NE(TrimmedRow(credits, 11), "");
    EXPECT_NE(TrimmedRow(credits, 16), "");
    EXPECT_EQ(TrimmedRow(credits, 17), "");
    EXPECT_EQ(TrimmedRow(rig.terminal.waits.at(1), 1), "Quennal  -  Main Menu  -  V1.0");
}

// The name given to RunProgram takes the place of the configured one for both the menu row and the
// run, while the setting itself keeps NASA.TXT. The satellite is found although its name is typed
// in small letters.
TEST_F(StartUpTest, ABulletinFromTheCommandLineIsNamedByTheMenuAndReadByTheRuns) {
    rig.WriteCurrentFile("VELMO.CFG", "\r\nNASA.TXT\r\nBULLETIN.ARC\r\nPKUNPAK\r\nSCRN:\r\n0\r\n");
    const std::string bulletin =
        rig.drive.WriteFile("srv/Stations.txt", testing::SampleSetLines("ALPHA", "00001")).string();
    rig.terminal.Answer("").Answer("o").Answer("alpha").Answer("").Answer("q");
    EXPECT_EQ(RunProgram(rig.program, bulletin), 0);
    EXPECT_EQ(TrimmedRow(rig.terminal.waits.at(1), 6),
              "     Extract elements from " + bulletin + " to SCRN:");
    // The one-satellite run found the set in that bulletin.
    bool shown = false;
    // Searches every wait, so the test does not depend on which one holds the report.
    for (const Screen& wait : rig.terminal.waits)
        for (int row = 1; row <= 25; ++row)
            shown = shown || TrimmedRow(wait, row) ==
                                 "Satellite Name:         ALPHA          Launch Year:        84";
    EXPECT_TRUE(shown);
    EXPECT_EQ(rig.program.settings.TextBulletinName, "NASA.TXT");
}

// Column 30 lies beyond the 20 characters of the prompt on row 25, so it shows what the clearing
// did: blue down to row 24, and row 25 left alone.
TEST_F(StartUpTest, CreditsClearingLeavesRowTwentyFiveAsTheConsoleStarted) {
    rig.terminal.Answer("").Answer("q");
    RunProgram(rig.program);
    const Screen& credits = rig.terminal.waits.at(0);
    EXPECT_EQ(credits.At(25, 30).background, 0);
    EXPECT_EQ(credits.At(24, 30).background, Blue);
}

TEST_F(StartUpTest, CtrlCAtAPromptShowsBreakAndEndsAfterAKey) {
    // The z arrives only after the waiting keys have been discarded. Queued as an ordinary key, it
    // would be thrown away with them, leaving nothing to end the final wait.
    rig.terminal.Answer("").Type("ab").Press(CharacterKey(KeyCode::CtrlC)).TypeAfterDiscard("z");
    int status = RunProgram(rig.program);
    EXPECT_NE(status, 0);
    EXPECT_EQ(TrimmedRow(screen, 19), "Selection: ab");
    EXPECT_EQ(TrimmedRow(screen, 20), "*Break*");
    EXPECT_EQ(TrimmedRow(screen, 21), "Hit any key to return to system");
    EXPECT_EQ(rig.terminal.KeysLeft(), 0u);
}

// The three keys typed ahead are dropped, so none of them can answer the closing message. Only k,
// which comes after the discard, ends the program.
TEST_F(StartUpTest, CtrlCDiscardsKeysStillWaiting) {
    rig.terminal.Answer("").Press(CharacterKey(KeyCode::CtrlC)).Type("xyz").TypeAfterDiscard("k");
    RunProgram(rig.program);
    EXPECT_EQ(rig.terminal.DiscardedKeys(), 3u);
    EXPECT_EQ(rig.terminal.KeysLeft(), 0u);
}

}  // namespace
}  // namespace velmo
