/*
 * TabTo is run from chosen columns and the cursor it leaves is checked: it goes forward on the
 * same row, or to the next row when the cursor is already past the column.
 */
#include "screen/screen_tab.h"

#include <gtest/gtest.h>

#include <string>

namespace velmo {
namespace {

struct TabToCase {
    int startColumn;
    int column;
    int endRow;
    int endColumn;
};

class ScreenTabTest : public ::testing::TestWithParam<TabToCase> {};

TEST_P(ScreenTabTest, OutputMovesToTheColumn) {
    const TabToCase& c = GetParam();
    Screen screen;
    screen.SetScrollRegion();
    screen.PlaceCursor(5, c.startColumn);
    TabTo(screen, c.column);
    // The raw position tells column 81 of a row apart from column 1 of the next, which CursorRow
    // and CursorColumn report as the same place.
    EXPECT_EQ(screen.RawCursorRow(), c.endRow);
    EXPECT_EQ(screen.RawCursorColumn(), c.endColumn);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenTabTest,
                         ::testing::Values(TabToCase{1, 50, 5, 50},   // blanks up to it
                                           TabToCase{50, 50, 5, 50},  // already there
                                           TabToCase{60, 50, 6, 50},  // past it: next row
                                           TabToCase{10, 0, 6, 1},    // column 0 means 1
                                           TabToCase{1, 0, 5, 1},     // at column 1 already
                                           TabToCase{1, 81, 5, 1}));  // 81 counts as 1

TEST(ScreenTab, EndOfRowStateGoesToTheNextRow) {
    Screen screen;
    screen.SetScrollRegion();
    screen.WriteText(std::string(80, 'x'));
    // After 80 characters the cursor is held at column 81 of row 1, past column 18, so TabTo moves
    // down one row, not two.
    TabTo(screen, 18);
    EXPECT_EQ(screen.RawCursorRow(), 2);
    EXPECT_EQ(screen.RawCursorColumn(), 18);
}

}  // namespace
}  // namespace velmo
