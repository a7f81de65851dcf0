/*
 * Feeds raw program output to ProgramOutputWriter and checks what appears in a window of rows 3 to
 * 24 on a Screen. The fixture paints the rows around the window first, so tests can tell whether
 * output or scrolling escaped from it. The writer keeps state between calls to Write: an
 * unfinished escape sequence or UTF-8 character continues in the next piece, so several tests cut
 * their input on purpose.
 */
#include "utilities/program_output.h"

#include <gtest/gtest.h>

#include "support/whole_screen_console.h"

#include <string>
#include <vector>

#include "screen/screen_conventions.h"

namespace velmo {
namespace {

using testing::TrimmedRow;

// The unpacking window: a title on row 1, row 2 and row 25 kept, rows 3 to 24 white
// on black with the cursor at row 3.
class ProgramOutputTest : public ::testing::Test {
  protected:
    // Order matters: the whole screen is cleared in the normal colors and the outer rows are
    // written before the region shrinks to rows 3 to 24. The second clear then blackens the window
    // only.
    void SetUp() override {
        screen.SetScrollRegion();
        SetColors(screen, NormalColors);
        screen.ClearRegion();
        screen.WriteText("Title");
        screen.EndLine();
        screen.WriteText("Row two");
        screen.PlaceCursor(25, 1);
        screen.WriteText("Row twenty-five");
        screen.SetScrollRegion(3, 24);
        screen.SetColors(15, 0);
        screen.ClearRegion();
    }

    void ExpectOutsideRowsKept() {
        EXPECT_EQ(TrimmedRow(screen, 1), "Title");
        EXPECT_EQ(TrimmedRow(screen, 2), "Row two");
        EXPECT_EQ(TrimmedRow(screen, 25), "Row twenty-five");
        // Column 40 lies well past the end of "Row two", so this looks at a blank cell, where a
        // stray clear would change the background without altering any text.
        EXPECT_EQ(screen.At(2, 40).background, Blue);
    }

    Screen screen;
    // Declared after the screen it is built on, so the screen is constructed first and destroyed
    // last.
    ProgramOutputWriter writer{screen};
};

TEST_F(ProgramOutputTest, LinesLandFromRowThreeInWhiteOnBlack) {
    writer.Write("Unpacking BULLETIN.ARC\r\n  extracting TLE.TXT\r\n");
    EXPECT_EQ(TrimmedRow(screen, 3), "Unpacking BULLETIN.ARC");
    EXPECT_EQ(TrimmedRow(screen, 4), "  extracting TLE.TXT");
    EXPECT_EQ(TrimmedRow(screen, 5), "");
    EXPECT_EQ(screen.CursorRow(), 5);
    EXPECT_EQ(screen.CursorColumn(), 1);
    EXPECT_EQ(screen.At(3, 1).foreground, 15);
    EXPECT_EQ(screen.At(3, 1).background, 0);
    ExpectOutsideRowsKept();
}

TEST_F(ProgramOutputTest, CharactersShowInTheCodePageAndTheOverlongSlashIsNoSlash) {
    // C3 A9 is é, code page byte 82. The euro sign has no place in the code page and becomes one
    // '?'. C0 AF is an overlong form of '/', which UTF-8 forbids, so each of its bytes shows as
    // '?' and no slash appears.
    writer.Write("caf\xC3\xA9 \xE2\x82\xAC \xC0\xAF.");
    EXPECT_EQ(TrimmedRow(screen, 3), "caf\x82 ? ??.");
}

TEST_F(ProgramOutputTest, LongLineWrapsAtColumnEightyWithoutJumpingAhead) {
    writer.Write(std::string(75, 'a'));
    // Five digits fill columns 76 to 80 and the other five continue on the next row; the piece is
    // not moved down as a whole.
    writer.Write("0123456789");  // a piece that does not fit still starts at column 76
    EXPECT_EQ(TrimmedRow(screen, 3), std::string(75, 'a') + "01234");
    EXPECT_EQ(TrimmedRow(screen, 4), "56789");
}

TEST_F(ProgramOutputTest, CarriageReturnOverwritesTheSameRow) {
    // The return moves the cursor without erasing. Both progress texts have 13 characters, so the
    // second covers the first completely.
    writer.Write("progress  10%\rprogress 100%\r\ndone");
    EXPECT_EQ(TrimmedRow(screen, 3), "progress 100%");
    EXPECT_EQ(TrimmedRow(screen, 4), "done");
}

TEST_F(ProgramOutputTest, CarriageReturnAfterAFullRowStaysOnThatRow) {
    // Filling column 80 must not move to the next row yet, or the return would act on row 4. Y
    // then leaves the cursor in column 2, so 79 more characters fill the row again, and the line
    // end must move down one row, not two.
    writer.Write(std::string(80, 'x') + "\rY");
    EXPECT_EQ(TrimmedRow(screen, 3), "Y" + std::string(79, 'x'));
    EXPECT_EQ(TrimmedRow(screen, 4), "");
    writer.Write(std::string(79, 'z') + "\r\nnext");
    EXPECT_EQ(TrimmedRow(screen, 4), "next");
}

TEST_F(ProgramOutputTest, BackspaceMovesLeftButNotPastColumnOne) {
    // After "abc" the cursor is in column 4; two backspaces bring it to column 2, where X replaces
    // the b. The c stays, because a backspace does not erase.
    writer.Write("abc\b\bX");
    EXPECT_EQ(TrimmedRow(screen, 3), "aXc");
    writer.Write("\r\n\b\b\bY");
    EXPECT_EQ(TrimmedRow(screen, 4), "Y");
    // With the row full and the wrap still pending, a backspace leaves the cursor on column 80, so
    // the bar replaces the last dash.
    writer.Write("\r\n" + std::string(80, '-') + "\b|");
    EXPECT_EQ(TrimmedRow(screen, 5), std::string(79, '-') + "|");
    EXPECT_EQ(TrimmedRow(screen, 6), "");
}

TEST_F(ProgramOutputTest, TabMovesToTheNextStopOfEight) {
    // Stops are at columns 9, 17 and so on. Seven characters leave the cursor in column 8 and the
    // tab goes to 9; eight leave it in 9, already a stop, so the tab goes on to 17.
    writer.Write("a\tb\r\n1234567\tc\r\n12345678\td");
    EXPECT_EQ(TrimmedRow(screen, 3), "a       b");
    EXPECT_EQ(TrimmedRow(screen, 4), "1234567 c");
    EXPECT_EQ(TrimmedRow(screen, 5), "12345678        d");
}

TEST_F(ProgramOutputTest, BellRingsAndWritesNothing) {
    unsigned before = screen.BellCount();
    writer.Write("a\a\ab");
    EXPECT_EQ(screen.BellCount(), before + 2);
    EXPECT_EQ(TrimmedRow(screen, 3), "ab");
}

TEST_F(ProgramOutputTest, OtherControlCodesAreDropped) {
    // Vertical tab, form feed and the screen's cursor codes would home, clear or move.
    writer.Write("keep\r\nx\x01\x0b\x0c\x1c\x1d\x1e\x1f\x7fy");
    EXPECT_EQ(TrimmedRow(screen, 3), "keep");
    EXPECT_EQ(TrimmedRow(screen, 4), "xy");
}

struct SequenceCase {
    const char* name;
    std::string bytes;
    std::string shown;
};

// Every case is written whole and split into two pieces at every byte, as the
// terminal may hand it over.
TEST_F(ProgramOutputTest, EscapeSequencesAreDroppedEvenWhenSplitAcrossPieces) {
    // Some literals are broken in two because a C++ hex escape takes in every hex digit that
    // follows: "\x07after" would read the a and f as part of the number.
    const std::vector<SequenceCase> cases = {
        {"colour", "\x1b[1;31mred\x1b[0m plain", "red plain"},
        {"cursor movement", "\x1b[2J\x1b[10;5Hhi\x1b[A\x1b[3D!", "hi!"},
        {"private mode", "\x1b[?25lhidden\x1b[?25h", "hidden"},
        {"title ended by bell",
         "\x1b]0;Unpacking\x07"
         "after",
         "after"},
        {"title ended by ESC backslash", "\x1b]2;title\x1b\\after", "after"},
        {"device control string", "\x1bPq#0;2;0;0;0\x1b\\ok", "ok"},
        {"character set", "\x1b(Bok\x1b)0", "ok"},
        {"two-character",
         "\x1b"
         "7a\x1b"
         "8b\x1b=c",
         "abc"},
        {"cancelled", "\x1b[12\x18ok", "ok"},
        {"line end inside a sequence", "a\x1b[\r\n1mb", "a|b"},
        {"UTF-8 in a title", "\x1b]0;caf\xc3\xa9\x07z", "z"},
    };
    for (const SequenceCase& c : cases) {
        // Split 0 and split size() make one piece empty, so the unsplit text is covered too. Each
        // split gets a new screen and writer, since leftover state would blur the result.
        for (size_t split = 0; split <= c.bytes.size(); ++split) {
            SCOPED_TRACE(::testing::Message() << c.name << ", split at " << split);
            Screen fresh;
            fresh.SetScrollRegion(3, 24);
            fresh.SetColors(15, 0);
            fresh.ClearRegion();
            ProgramOutputWriter pieces(fresh);
            pieces.Write(c.bytes.substr(0, split));
            pieces.Write(c.bytes.substr(split));
            std::string shown = TrimmedRow(fresh, 3);
            // A second row is joined on with '|', which lets the case with a line end inside a
            // sequence expect "a|b": the line end takes effect while the rest of the sequence is
            // still swallowed.
            if (!TrimmedRow(fresh, 4).empty()) {
                shown += '|';
                shown += TrimmedRow(fresh, 4);
            }
            EXPECT_EQ(shown, c.shown);
        }
    }
}

TEST_F(ProgramOutputTest, ScrollingMovesOnlyTheWindow) {
    // The window has 22 rows, and the last line end leaves the cursor on an empty row 24. Rows 3
    // to 23 therefore hold the last 21 lines, 10 to 30.
    for (int line = 1; line <= 30; ++line)
        writer.Write("line " + std::to_string(line) + "\r\n");
    EXPECT_EQ(TrimmedRow(screen, 3), "line 10");
    EXPECT_EQ(TrimmedRow(screen, 23), "line 30");
    EXPECT_EQ(TrimmedRow(screen, 24), "");
    EXPECT_EQ(screen.At(24, 1).background, 0);
    EXPECT_EQ(screen.CursorRow(), 24);
    ExpectOutsideRowsKept();
}

TEST_F(ProgramOutputTest, Utf8CharactersBecomeCodePageBytes) {
    // The é is cut after its first byte and the box-drawing line after its second, so each is
    // completed by the next Write. The four-byte emoji counts as one character and gives a single
    // '?'.
    writer.Write("caf\xc3");
    writer.Write("\xa9 \xe2\x94");
    writer.Write("\x80 \xe2\x82\xac \xf0\x9f\x98\x80 \xff \xc3!");
    std::string row = screen.RowText(3);
    EXPECT_EQ(row.substr(0, 14), "caf\x82 \xc4 ? ? ? !");
}

}  // namespace
}  // namespace velmo
