/*
 * Checks how LineOutput gathers text and keeps count of the column while it does so. Each test
 * writes items, blanks and line ends and then compares the whole text, including the line ends put
 * in where a line of limited width is full. Without a width no line is broken, and the line end
 * itself is chosen at construction.
 */
#include "channels/line_output.h"

#include <gtest/gtest.h>

#include <string>

namespace velmo {
namespace {

TEST(LineOutput, BlanksMoveTheColumnAndBreakAFullPrinterLine) {
    LineOutput file(LineOutput::NoWidth);
    file.WriteText("AB");
    file.WriteBlanks(3);
    file.WriteBlanks(0);
    file.WriteBlanks(-2);
    // Columns count from 1: two letters and three blanks fill columns 1 to 5, and counts of zero
    // or less write nothing.
    EXPECT_EQ(file.Column(), 6);
    file.WriteBlanks(90);  // a disk file has no width
    file.WriteText("X");
    EXPECT_EQ(file.Text(), "AB" + std::string(93, ' ') + "X");

    LineOutput printer(80);
    printer.WriteText(std::string(78, 'a'));
    printer.WriteBlanks(4);  // blanks are printable characters: two on each line
    printer.WriteText("X");
    EXPECT_EQ(printer.Text(), std::string(78, 'a') + "  \r\n  X");
}

TEST(LineOutput, LineEndsAreCarriageReturnAndLineFeed) {
    LineOutput output(LineOutput::NoWidth);
    output.WriteText("ONE");
    output.EndLine();
    output.EndLine();
    output.WriteText("TWO");
    EXPECT_EQ(output.Text(), "ONE\r\n\r\nTWO");
    output.Clear();
    EXPECT_EQ(output.Text(), "");
    EXPECT_EQ(output.Column(), 4);  // clearing the text keeps the position
}

// This item is longer than a whole line, so starting a new line could not make it fit; it is split
// at the width instead.
TEST(LineOutput, APrinterLineOf85CharactersBreaksAfter80) {
    std::string line(85, 'p');
    LineOutput output(80);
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
    // 75 + 6 = 81 is one too many, so the item moves to the next line whole and is not split.
    other.WriteText(std::string(75, 'a'));
    other.WriteText("123456");
    EXPECT_EQ(other.Text(), std::string(75, 'a') + "\r\n123456");
}

// If the form feed took column 80, the "b" would go to a new line. The "b" fills that column, and
// no line end follows it: the break waits until something more has to be printed.
TEST(LineOutput, ControlCharactersTakeNoColumnOnThePrinter) {
    LineOutput output(80);
    output.WriteText(std::string(79, 'a'));
    output.WriteText("\x0c");  // a form feed fits anywhere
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
    output.WriteText("TWO");
    output.EndLine();
    output.WriteBlanks(4);
    output.WriteText("X");
    EXPECT_EQ(output.Text(), "ONE\nTWO\n    X");
}

}  // namespace
}  // namespace velmo
