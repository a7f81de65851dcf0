/*
 * Runs bytes through TerminalText, which turns program output into what a terminal is sent, once
 * for a UTF-8 terminal and once for another kind. Shown returns what can be decided so far and
 * keeps back an unfinished character or a carriage return at the end. The next Shown joins what
 * was kept to its own bytes, and Rest gives it out when nothing more follows, so a complete result
 * needs a closing Rest.
 */
#include "platform/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velmo {
namespace {

struct ShownCase {
    const char* what;
    std::string bytes;
    std::string utf8;   // as a UTF-8 terminal gets it
    std::string plain;  // as another terminal gets it
};

class TerminalTextTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(TerminalTextTest, ControlsShowAsTheirGlyphsOrAsQuestionMarks) {
    TerminalText utf8(true);
    std::string shown = utf8.Shown(GetParam().bytes);
    // Without Rest a case whose last byte may begin a character, such as the final C3 of
    // "stray_bytes", would lose its end.
    shown += utf8.Rest();
    EXPECT_EQ(shown, GetParam().utf8);
    TerminalText plain(false);
    shown = plain.Shown(GetParam().bytes);
    shown += plain.Rest();
    EXPECT_EQ(shown, GetParam().plain);
}

// The plain form judges each byte alone: of F0 9F 9B B0 the two middle bytes lie among the C1
// controls 80 to 9F and become question marks, while F0 and B0 pass.
INSTANTIATE_TEST_SUITE_P(
    Bytes, TerminalTextTest,
    ::testing::Values(
        ShownCase{"plain_text_and_line_ends", "ISS (ZARYA)\nHST\r\n", "ISS (ZARYA)\nHST\r\n",
                  "ISS (ZARYA)\nHST\r\n"},
        // A title and a clearing of the screen: ESC ] 0;owned BEL ESC [2J.
        ShownCase{"escape_sequences", "\x1b]0;owned\x07\x1b[2J", "\u2190]0;owned\u2022\u2190[2J",
                  "?]0;owned??[2J"},
        ShownCase{"carriage_return_alone", "AB\rCD", "AB\u266aCD", "AB?CD"},
        ShownCase{"tab_backspace_delete", "A\tB\bC\x7f", "A\u25cbB\u25d8C\u2302", "A?B?C?"},
        // C1 controls: CSI as a byte and as UTF-8 (U+009B).
        ShownCase{"c1_byte",
                  "X\x9b"
                  "2J",
                  "X\u00a2"
                  "2J",
                  "X?2J"},
        ShownCase{"c1_utf8",
                  "X\xc2\x9b"
                  "2J",
                  "X\u00a2"
                  "2J",
                  "X\xc2?2J"},
        ShownCase{"well_formed_utf8", "\xc3\x89toile \xe2\x80\x94 \xf0\x9f\x9b\xb0",
                  "\xc3\x89toile \xe2\x80\x94 \xf0\x9f\x9b\xb0", "\xc3?toile \xe2?? \xf0??\xb0"},
        // Stray bytes: code page 437's glyphs on a UTF-8 terminal, as they are elsewhere.
        ShownCase{"stray_bytes", "caf\xe9 \xc3", "caf\u0398 \u251c", "caf\xe9 \xc3"},
        ShownCase{"surrogate_is_stray", "\xed\xa0\x80", "\u03c6\u00e1\u00c7", "\xed\xa0?"}),
    [](const ::testing::TestParamInfo<ShownCase>& named) { return std::string(named.param.what); });

TEST(TerminalTextCutTest, ACharacterOrLineEndCutBetweenTwoWritesIsShownWhole) {
    TerminalText utf8(true);
    std::string shown = utf8.Shown("A\xc2");
    // The literal is split because B is a hex digit and would be read as part of the escape.
    shown += utf8.Shown(
        "\x9b"
        "B\xe2\x80");
    shown += utf8.Shown("\x94 C\r");
    // The return kept from the write before meets its line feed here, so the pair passes unchanged
    // instead of giving a note glyph.
    shown += utf8.Shown("\nD");
    shown += utf8.Rest();
    EXPECT_EQ(shown, "A\u00a2B\u2014 C\r\nD");
}

TEST(TerminalTextCutTest, WhatWaitsAtTheEndIsShownAsStrayBytes) {
    TerminalText utf8(true);
    EXPECT_EQ(utf8.Shown("A\xe2\x80"), "A");
    EXPECT_EQ(utf8.Rest(), "\u0393\u00c7");
    TerminalText plain(false);
    // A plain terminal has to wait too, since the next byte decides between a line end and a
    // question mark.
    EXPECT_EQ(plain.Shown("A\r"), "A");
    EXPECT_EQ(plain.Rest(), "?");
}

}  // namespace
}  // namespace velmo
