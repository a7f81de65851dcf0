/*
 * Checks the wording and wrapping of the lines that ask for a larger window, with the rows given
 * before the columns.
 */
#include "platform/size_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmo {
namespace {

using Lines = std::vector<std::string>;

TEST(SizeRequest, OneRowWhenItFits) {
    EXPECT_EQ(SizeRequestLines(24, 80),
              (Lines{"Please enlarge this window to 80 columns by 25 rows (it is 80x24)."}));
}

TEST(SizeRequest, WrapsBetweenWordsToFitANarrowWindow) {
    const Lines lines = SizeRequestLines(25, 20);
    // The second line is exactly 20 characters, so a word may end in the last column.
    EXPECT_EQ(lines, (Lines{"Please enlarge this", "window to 80 columns", "by 25 rows (it is",
                            "20x25)."}));
}

TEST(SizeRequest, BreaksAWordLongerThanARowAndKeepsToTheRows) {
    // At four columns "Please" is cut into "Plea" and "se".
    EXPECT_EQ(SizeRequestLines(10, 4)[0], "Plea");
    EXPECT_EQ(SizeRequestLines(10, 4)[1], "se");
    EXPECT_EQ(SizeRequestLines(3, 4).size(), 3u);
    for (const std::string& line : SizeRequestLines(30, 7))
        EXPECT_LE(line.size(), 7u) << line;
    EXPECT_TRUE(SizeRequestLines(0, 0).empty());
}

}  // namespace
}  // namespace velmo
