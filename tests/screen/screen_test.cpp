/*
 * The screen model is driven through its own calls and read back cell by cell. These calls share
 * one state: the scroll region, the cursor, the current colours and the cells. SetScrollRegion
 * moves the cursor to the region's top, so tests place the cursor after it, and colours have to be
 * set before the write or clear that should use them. A full row leaves the cursor held at column
 * 81; the Raw calls show that state, while CursorRow and CursorColumn give column 1 of the next
 * row.
 */
#include "screen/screen.h"

#include <gtest/gtest.h>

#include "support/whole_screen_console.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "screen/screen_conventions.h"

namespace velmo {
namespace {

using testing::TrimmedRow;

class ScreenTest : public ::testing::Test {
  protected:
    // The region is widened to row 25 and the colours are set before the clear, because
    // ClearRegion paints just the region and in the current colours. Cleared first, row 25 would
    // keep its starting background.
    void SetUp() override {
        screen.SetScrollRegion();
        SetColors(screen, NormalColors);
        screen.ClearRegion();
    }
    Screen screen;
};

// A text lands as its characters would one by one after the fit rule: wherever it
// starts, whatever controls it holds, across row ends and the region's bottom.
TEST(ScreenText, ATextLandsAsItsCharactersWouldOneByOne) {
    const std::string row(80, 'x');
    // A hex escape takes in the hex digits that follow it, so \x07 and bell are separate literals;
    // joined, the b and e would become part of the code.
    const std::vector<std::string> texts = {
        "plain",
        row,
        row + row + "yz",
        "tab\there\x07"
        "bell",
        "line\r\nends\nand\rmore",
        std::string("\x1c\x1d\x1e\x1f\x0b\x0c", 6) + "after",
        std::string(200, 'a') + "\t" + std::string(79, 'b'),
        std::string("\x01\x1b\x7f\xff\xb0", 5),
        "",
    };
    for (const std::string& text : texts) {
        for (int column : {1, 2, 40, 79, 80}) {
            // With the region at rows 2 to 24 these are its top, the row above its bottom, its
            // bottom, and the row below it.
            for (int rowAt : {2, 23, 24, 25}) {
                Screen whole;
                Screen byCharacter;
                for (Screen* screen : {&whole, &byCharacter}) {
                    screen->SetScrollRegion(2, 24);
                    screen->SetColors(14, 1);
                    screen->PlaceCursor(rowAt, column);
                }
                whole.WriteText(text);
                // This spells out the fit rule: a text longer than the rest of the row starts on
                // the next one, unless it already starts in column 1. From column 79 there is room
                // for 2, so "plain", with 5 characters, moves; from column 40 there is room for 41
                // and it stays.
                const int room = ScreenColumns + 1 - byCharacter.RawCursorColumn();
                if (static_cast<int>(text.size()) > room && byCharacter.RawCursorColumn() != 1)
                    byCharacter.EndLine();
                for (char c : text)
                    byCharacter.WriteCharacter(static_cast<uint8_t>(c));
                const ScreenImage& got = whole.Image();
                const ScreenImage& wanted = byCharacter.Image();
                EXPECT_TRUE(got.cells == wanted.cells) << text << " at " << rowAt << "," << column;
                EXPECT_EQ(got.cursorRow, wanted.cursorRow) << text;
                EXPECT_EQ(got.cursorColumn, wanted.cursorColumn) << text;
                // Writing a text in one call has to advance the generation by just as much as the
                // single characters and the line end do.
                EXPECT_EQ(got.generation, wanted.generation) << text;
                EXPECT_EQ(got.bellCount, wanted.bellCount) << text;
            }
        }
    }
}

TEST(ScreenStart, RegionIsRowsOneToTwentyFourAndClearingLeavesRowTwentyFive) {
    Screen screen;
    EXPECT_EQ(screen.Region().top, 1);
    EXPECT_EQ(screen.Region().bottom, 24);
    screen.PlaceCursor(25, 1);
    screen.WriteText("kept");
    SetColors(screen, NormalColors);
    screen.ClearRegion();
    EXPECT_EQ(TrimmedRow(screen, 25), "kept");
    EXPECT_EQ(screen.At(24, 1).background, Blue);
    EXPECT_EQ(screen.At(25, 10).background, 0);
}

TEST_F(ScreenTest, ClearingRegionThreeToTwentyFourLeavesOtherRows) {
    screen.WriteText("title");
    screen.EndLine();
    screen.WriteText("second");
    screen.PlaceCursor(25, 1);
    screen.WriteText("bottom");
    screen.SetScrollRegion(3, 24);
    screen.WriteText("inside");
    screen.ClearRegion();
    EXPECT_EQ(TrimmedRow(screen, 1), "title");
    EXPECT_EQ(TrimmedRow(screen, 2), "second");
    EXPECT_EQ(TrimmedRow(screen, 3), "");
    EXPECT_EQ(TrimmedRow(screen, 25), "bottom");
    EXPECT_EQ(screen.CursorRow(), 3);
    EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST_F(ScreenTest, SettingTheRegionMovesTheCursorToItsTop) {
    screen.PlaceCursor(10, 20);
    screen.SetScrollRegion(3, 24);
    EXPECT_EQ(screen.CursorRow(), 3);
    EXPECT_EQ(screen.CursorColumn(), 1);
    screen.PlaceCursor(10, 20);
    screen.SetScrollRegion();
    EXPECT_EQ(screen.CursorRow(), 1);
    EXPECT_EQ(screen.CursorColumn(), 1);
}

// Text written from row 5: where it shows and where the cursor is left, both as the
// screen holds it (column 81 past the last column) and as CursorRow/CursorColumn say.
struct FitCase {
    int startColumn;
    std::string text;
    int textRow;  // where the first character shows; 0 when none shows
    int textColumn;
    int rawRow;
    int rawColumn;
    int row;
    int column;
};

class FitRuleTest : public ScreenTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitRuleTest, TextLandsWhereTheFitRuleSays) {
    const FitCase& c = GetParam();
    screen.PlaceCursor(5, c.startColumn);
    screen.WriteText(c.text);
    if (c.textRow != 0) {
        // Only the part up to column 80 can be compared on the first row: of 100 characters from
        // column 1, 80 are checked here, and the cursor at column 21 accounts for the other 20.
        size_t shown = std::min(c.text.size(), static_cast<size_t>(81 - c.textColumn));
        EXPECT_EQ(screen.RowText(c.textRow).substr(c.textColumn - 1, shown),
                  c.text.substr(0, shown));
    }
    // Also runs when textRow is 0: a text that moved on must leave nothing behind on its starting
    // row.
    if (c.textRow != 5) {
        EXPECT_EQ(TrimmedRow(screen, 5), "");
    }
    EXPECT_EQ(screen.RawCursorRow(), c.rawRow);
    EXPECT_EQ(screen.RawCursorColumn(), c.rawColumn);
    EXPECT_EQ(screen.CursorRow(), c.row);
    EXPECT_EQ(screen.CursorColumn(), c.column);
}

// The first case needs 10 columns but column 75 leaves 6, so it fills columns 1 to 10 of row 6 and
// the cursor stands in 11. In the last, two characters do not fit the one column left, so the
// cursor goes to row 6 and then two steps right, to column 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitRuleTest,
    ::testing::Values(FitCase{75, "0123456789", 6, 1, 6, 11, 6, 11},  // does not fit: next row
                      FitCase{71, std::string(10, 'x'), 5, 71, 5, 81, 6, 1},  // ends in column 80
                      FitCase{1, std::string(100, 'x'), 5, 1, 6, 21, 6, 21},  // long, from column 1
                      FitCase{1, std::string(80, 'x'), 5, 1, 5, 81, 6, 1},    // one full row
                      FitCase{80, "x", 5, 80, 5, 81, 6, 1},                   // last column
                      FitCase{80, "xx", 6, 1, 6, 3, 6, 3},                    // moves whole
                      // Control characters count for the fit rule, though they show nothing.
                      FitCase{80, "\x1c\x1c", 0, 0, 6, 3, 6, 3}));

TEST_F(ScreenTest, EightyCharactersAndALineEndTakeOneRow) {
    screen.WriteText(std::string(80, 'a'));
    // The line end completes the move held back after column 80 and adds no row of its own.
    screen.EndLine();
    EXPECT_EQ(screen.CursorRow(), 2);
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(TrimmedRow(screen, 2), "");
}

TEST_F(ScreenTest, LineEndOnTheBottomRowScrollsOnlyTheRegion) {
    screen.WriteText("title");
    screen.PlaceCursor(25, 1);
    screen.WriteText("status");
    screen.SetScrollRegion(3, 24);
    screen.PlaceCursor(3, 1);
    screen.WriteText("first");
    screen.PlaceCursor(24, 1);
    screen.WriteText("last");
    // Row 24 is the region's bottom, so rows 3 to 24 move up one: "first" is lost and "last"
    // arrives on row 23, while rows 1 and 25 stay.
    screen.EndLine();
    EXPECT_EQ(TrimmedRow(screen, 1), "title");
    EXPECT_EQ(TrimmedRow(screen, 25), "status");
    EXPECT_EQ(TrimmedRow(screen, 3), "");
    EXPECT_EQ(TrimmedRow(screen, 23), "last");
    EXPECT_EQ(TrimmedRow(screen, 24), "");
    EXPECT_EQ(screen.RawCursorRow(), 24);
}

TEST_F(ScreenTest, LineEndOnRowTwentyFiveBelowTheRegionScrollsIt) {
    screen.SetScrollRegion(3, 24);
    screen.PlaceCursor(24, 1);
    screen.WriteText("last");
    screen.PlaceCursor(25, 1);
    screen.WriteText("pause");
    // From below the region a line end still scrolls the region; the cursor comes back into it on
    // row 24 and row 25 keeps its text.
    screen.EndLine();
    EXPECT_EQ(screen.CursorRow(), 24);
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(TrimmedRow(screen, 23), "last");
    EXPECT_EQ(TrimmedRow(screen, 25), "pause");
}

TEST_F(ScreenTest, ScrolledInRowTakesTheCurrentColours) {
    screen.PlaceCursor(25, 1);
    screen.SetColors(15, 0);
    // The blue row 25 moves up to row 24, and the row that replaces it is filled with background
    // 0.
    screen.EndLine();
    EXPECT_EQ(screen.At(25, 1).background, 0);
    EXPECT_EQ(screen.At(24, 1).background, Blue);
}

struct TabCase {
    int startColumn;
    int endColumn;
};
class TabTest : public ScreenTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabTest, TabWritesBlanksToTheNextStop) {
    screen.PlaceCursor(4, GetParam().startColumn);
    screen.WriteText("\t");
    EXPECT_EQ(screen.RawCursorColumn(), GetParam().endColumn);
}

// Stops lie 8 columns apart, at 9, 17 and so on. From 10 a tab writes 7 blanks; from 73 it writes
// 8, fills the row and leaves the cursor held at 81.
INSTANTIATE_TEST_SUITE_P(Stops, TabTest,
                         ::testing::Values(TabCase{1, 9}, TabCase{8, 9}, TabCase{9, 17},
                                           TabCase{10, 17}, TabCase{73, 81}));

TEST_F(ScreenTest, TabAtColumnEightWritesOneBlankInTheCurrentColours) {
    screen.PlaceCursor(4, 8);
    screen.SetColors(14, 1);
    screen.WriteText("\t");
    EXPECT_EQ(screen.At(4, 8).character, ' ');
    EXPECT_EQ(screen.At(4, 8).foreground, 14);
}

TEST_F(ScreenTest, BellRingsAndWritesNothing) {
    screen.WriteText("a\ab");
    EXPECT_EQ(screen.BellCount(), 1u);
    EXPECT_EQ(TrimmedRow(screen, 1), "ab");
}

TEST_F(ScreenTest, LineFeedAndCarriageReturnEachEndTheLine) {
    // A carriage return does not go back to overwrite its row; it starts a new one as the line
    // feed does.
    screen.WriteText("one\ntwo\rthree");
    EXPECT_EQ(TrimmedRow(screen, 1), "one");
    EXPECT_EQ(TrimmedRow(screen, 2), "two");
    EXPECT_EQ(TrimmedRow(screen, 3), "three");
}

TEST_F(ScreenTest, HomeAndFormFeedActOnTheRegion) {
    screen.SetScrollRegion(3, 24);
    screen.PlaceCursor(10, 10);
    screen.WriteText("x\x0b");
    EXPECT_EQ(screen.RawCursorRow(), 3);
    EXPECT_EQ(screen.RawCursorColumn(), 1);
    screen.PlaceCursor(10, 10);
    // Form feed clears the region as well as going to its top, so the x written earlier on row 10
    // vanishes.
    screen.WriteText("\x0c");
    EXPECT_EQ(TrimmedRow(screen, 10), "");
    EXPECT_EQ(screen.RawCursorRow(), 3);
}

TEST_F(ScreenTest, CursorMovementCharactersStopAtTheRegionEdges) {
    screen.SetScrollRegion(3, 24);
    screen.PlaceCursor(3, 1);
    screen.WriteText("\x1d\x1e");  // left and up on the top row, column 1: stays
    EXPECT_EQ(screen.RawCursorRow(), 3);
    EXPECT_EQ(screen.RawCursorColumn(), 1);
    screen.PlaceCursor(5, 1);
    screen.WriteText("\x1d");  // left from column 1: column 80 of the row above
    EXPECT_EQ(screen.RawCursorRow(), 4);
    EXPECT_EQ(screen.RawCursorColumn(), 80);
    screen.WriteText("\x1c");  // right from column 80: column 1 of the next row
    EXPECT_EQ(screen.RawCursorRow(), 5);
    EXPECT_EQ(screen.RawCursorColumn(), 1);
    screen.PlaceCursor(24, 80);
    screen.WriteText("\x1c");  // right and down on the bottom row: stays
    screen.WriteText("\x1f");
    EXPECT_EQ(screen.RawCursorRow(), 24);
    EXPECT_EQ(screen.RawCursorColumn(), 80);
    screen.PlaceCursor(10, 5);
    screen.WriteText("\x1e\x1f\x1f");
    EXPECT_EQ(screen.RawCursorRow(), 11);
}

TEST_F(ScreenTest, OtherControlCodesShowAsCharacters) {
    // Codes 8 and 27, backspace and escape elsewhere, are stored in cells like letters.
    screen.WriteText("\x08\x1b\x01");
    EXPECT_EQ(screen.At(1, 1).character, 8);
    EXPECT_EQ(screen.At(1, 2).character, 27);
    EXPECT_EQ(screen.At(1, 3).character, 1);
}

TEST_F(ScreenTest, WriteBlanksIgnoresTheFitRuleAndTakesCountsModuloEighty) {
    screen.PlaceCursor(2, 75);
    // Six blanks fill columns 75 to 80 and the other four go on the next row; WriteText would have
    // moved all ten down.
    screen.WriteBlanks(10);
    EXPECT_EQ(screen.RawCursorRow(), 3);
    EXPECT_EQ(screen.RawCursorColumn(), 5);
    screen.PlaceCursor(2, 1);
    screen.WriteBlanks(-3);
    EXPECT_EQ(screen.RawCursorColumn(), 1);
    // 83 modulo 80 is 3, so the cursor goes from column 1 to 4; a count of 80 becomes 0, and the
    // negative one above wrote nothing.
    screen.WriteBlanks(83);
    EXPECT_EQ(screen.RawCursorColumn(), 4);
    screen.WriteBlanks(80);
    EXPECT_EQ(screen.RawCursorColumn(), 4);
}

TEST_F(ScreenTest, BackgroundsEightToFifteenShowAsZeroToSeven) {
    screen.SetColors(14, 8);
    screen.WriteText("T");
    EXPECT_EQ(screen.At(1, 1).background, 0);
    // The background is reduced by 8 only in the cell; Colors still returns the 8 that was set.
    EXPECT_EQ(screen.Colors().background, 8);
    screen.SetColors(15, 9);
    screen.WriteText("U");
    EXPECT_EQ(screen.At(1, 2).background, 1);
}

TEST_F(ScreenTest, OperationsOutsideTheirRangesFail) {
    EXPECT_THROW(screen.SetColors(32, 1), Failure);
    EXPECT_THROW(screen.SetColors(-1, 1), Failure);
    EXPECT_THROW(screen.SetColors(15, 16), Failure);
    EXPECT_NO_THROW(screen.SetColors(31, 15));
    EXPECT_THROW(screen.SetScrollRegion(5, 4), Failure);
    EXPECT_THROW(screen.SetScrollRegion(0, 4), Failure);
    EXPECT_THROW(screen.SetScrollRegion(1, 26), Failure);
    // Row 1 now lies outside the region and is refused, yet row 25 is accepted below it.
    screen.SetScrollRegion(3, 24);
    EXPECT_THROW(screen.PlaceCursor(1, 1), Failure);
    EXPECT_THROW(screen.PlaceCursor(5, 0), Failure);
    EXPECT_THROW(screen.PlaceCursor(5, 81), Failure);
    EXPECT_NO_THROW(screen.PlaceCursor(25, 80));
    EXPECT_NO_THROW(screen.PlaceCursor(3, 1));
}

TEST_F(ScreenTest, TitleLineIsYellowOnBlackAndTheRestOfRowOneBlue) {
    WriteTitleScreen(screen, TitleText(WideDash, {"Main Menu", VersionPart()}));
    EXPECT_EQ(TrimmedRow(screen, 1), "Quennal  -  Main Menu  -  V1.0");
    EXPECT_EQ(screen.At(1, 1).foreground, Yellow);
    EXPECT_EQ(screen.At(1, 1).background, Black);
    // The title is 30 characters long, so 30 is its last black column and 31 the first blue one.
    EXPECT_EQ(screen.At(1, 30).background, Black);
    EXPECT_EQ(screen.At(1, 31).background, Blue);
    EXPECT_EQ(screen.CursorRow(), 2);
    EXPECT_EQ(screen.Colors().foreground, NormalColors.foreground);
    EXPECT_EQ(screen.Colors().background, NormalColors.background);
}

TEST_F(ScreenTest, HighlightShowsYellowOnBlueAndLeavesNormalColours) {
    // Starting from background 0 shows that Highlight does not put back the earlier colours: it
    // leaves the normal ones, with background 1.
    screen.SetColors(15, 0);
    std::string rest = Highlight(screen, "VELMO.CFG");
    EXPECT_EQ(rest, "");
    EXPECT_EQ(TrimmedRow(screen, 1), "VELMO.CFG");
    EXPECT_EQ(screen.At(1, 1).foreground, Yellow);
    EXPECT_EQ(screen.At(1, 9).background, Blue);
    EXPECT_EQ(screen.Colors().foreground, 15);
    EXPECT_EQ(screen.Colors().background, 1);
}

TEST_F(ScreenTest, GenerationChangesWithEveryWrite) {
    uint64_t before = screen.Generation();
    screen.WriteText("a");
    EXPECT_GT(screen.Generation(), before);
}

}  // namespace
}  // namespace velmo
