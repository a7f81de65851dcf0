/*
 * Compares the bytes LineOutput gathers with exact expected text, line ends included. Items pass
 * through WriteText, EndLine and TabTo in turn, and each call starts from the column the earlier
 * ones left, so the order of calls decides where a line breaks. Columns count from 1. An output of
 * width 80 breaks lines by itself, while one made with NoWidth breaks them at EndLine or at a tab
 * to a column already passed.
 */
#include "console/line_output.h"

#include <gtest/gtest.h>

#include <string>

namespace velmo {
namespace {

struct TabCase {
    int width;
    std::string before;  // written first
    int column;
    std::string expected;
};

class LineOutputTabTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(LineOutputTabTest, MovesTheOutputToTheColumn) {
    const TabCase& c = GetParam();
    LineOutput output(c.width);
    output.WriteText(c.before);
    // The column that `before` leaves decides the result: blanks fill up to a later column, the
    // same column adds nothing, an earlier one takes a line end first. "ABCD" leaves column 5, so
    // a tab to 3 ends the line and writes two blanks.
    output.TabTo(c.column);
    output.WriteText("X");
    EXPECT_EQ(output.Text(), c.expected);
}

// With a width the target wraps round it: at 80, column 83 is 3, where "AB" already stands, and 82
// is 2, which is passed, so a new line gets one blank. Without a width 90 stays 90. Targets below
// 1 become column 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineOutputTabTest,
    ::testing::Values(TabCase{LineOutput::NoWidth, "", 5, "    X"},  // blanks up to it
                      TabCase{LineOutput::NoWidth, "AB", 3,
                              "AB"
                              "X"},                                            // already there
                      TabCase{LineOutput::NoWidth, "ABCD", 3, "ABCD\r\n  X"},  // past it
                      TabCase{LineOutput::NoWidth, "AB", 0, "AB\r\nX"},        // 0 means column 1
                      TabCase{LineOutput::NoWidth, "", -7, "X"},
                      TabCase{LineOutput::NoWidth, "", 90, std::string(89, ' ') + "X"},
                      TabCase{80, "", 81, "X"},  // a width of 80 takes 81 as 1
                      TabCase{80, "AB", 83,
                              "AB"
                              "X"},
                      TabCase{80, "AB", 82, "AB\r\n X"},
                      TabCase{80, "", 62, std::string(61, ' ') + "X"}));

TEST(LineOutput, LineEndsAreCarriageReturnAndLineFeed) {
    LineOutput output(LineOutput::NoWidth);
    output.WriteText("ONE");
    output.EndLine();
    output.EndLine();
    output.WriteText("TWO");
    EXPECT_EQ(output.Text(), "ONE\r\n\r\nTWO");
    output.Clear();
    EXPECT_EQ(output.Text(), "");
    // "TWO" took columns 1 to 3, so the next one to be written is 4.
    EXPECT_EQ(output.Column(), 4);  // clearing the text keeps the position
}

TEST(LineOutput, APrinterLineOf85CharactersBreaksAfter80) {
    std::string line(85, 'p');
    LineOutput output(80);
    // An item longer than a whole line is split at the width: 80 characters, a line end, then 5.
    // EndLine adds the last line end.
    output.WriteText(line);
    output.EndLine();
    EXPECT_EQ(output.Text(), std::string(80, 'p') + "\r\n" + std::string(5, 'p') + "\r\n");
}

TEST(LineOutput, AnItemThatDoesNotFitStartsANewPrinterLine) {
    LineOutput output(80);
    output.WriteText(std::string(70, 'a'));
    output.WriteText(std::string(10, 'b'));  // fits exactly
    output.WriteText("c");                   // a full line: no room
    EXPECT_EQ(output.Text(), std::string(70, 'a') + std::string(10, 'b') + "\r\nc");

    LineOutput other(80);
    other.WriteText(std::string(75, 'a'));
    // 75 + 6 is 81, one too many, so the item moves to the new line whole instead of being split.
    other.WriteText("123456");
    EXPECT_EQ(other.Text(), std::string(75, 'a') + "\r\n123456");
}

TEST(LineOutput, ControlCharactersTakeNoColumnOnThePrinter) {
    LineOutput output(80);
    output.WriteText(std::string(79, 'a'));
    output.WriteText("\x0c");  // a form feed fits anywhere
    // Column 80 is still free for this letter; had the form feed counted, a line end would come
    // before it.
    output.WriteText("b");
    EXPECT_EQ(output.Text(), std::string(79, 'a') +
                                 "\x0c"
                                 "b");
}

TEST(LineOutput, ADiskFileHasNoLineWidth) {
    LineOutput output(LineOutput::NoWidth);
    output.WriteText(std::string(70, 'a'));
    output.WriteText(std::string(30, 'b'));
    EXPECT_EQ(output.Text(), std::string(70, 'a') + std::string(30, 'b'));
}

TEST(LineOutput, AnOutputForLinuxToolsEndsItsLinesInLineFeedAlone) {
    LineOutput output(LineOutput::NoWidth, LineOutput::LfLineEnd);
    output.WriteText("ONE");
    output.EndLine();
    output.WriteText("TWO-THREE");
    // "TWO-THREE" leaves column 10, so the line end that TabTo itself writes is tested here too,
    // and must also be a line feed alone.
    output.TabTo(5);  // past the column: a line end first
    output.WriteText("X");
    EXPECT_EQ(output.Text(), "ONE\nTWO-THREE\n    X");
}

}  // namespace
}  // namespace velmo
