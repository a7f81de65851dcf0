#include "platform/cell_glyphs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"

namespace velmo {
namespace {

TEST(CellGlyphsTest, EveryByteHasAPrintableAsciiStandIn) {
    for (int byte = 0; byte < 256; ++byte) {
        const char standIn = AsciiStandIn(static_cast<uint8_t>(byte));
        EXPECT_GE(standIn, ' ') << "byte " << byte;
        EXPECT_LE(standIn, '~') << "byte " << byte;
    }
}

TEST(CellGlyphsTest, PrintableAsciiShowsAsItself) {
    for (int byte = 32; byte < 127; ++byte)
        EXPECT_EQ(AsciiStandIn(static_cast<uint8_t>(byte)), static_cast<char>(byte));
}

TEST(CellGlyphsTest, NulShowsBlank) {
    EXPECT_EQ(AsciiStandIn(0), ' ');
}

// Checked against the code page's own glyphs, so a table shifted by one shows up.
TEST(CellGlyphsTest, BoxPiecesShowAsLinesAndCornersAndBlocksAsHashes) {
    for (int byte = 128; byte < 256; ++byte) {
        const char32_t glyph = CodePageToUnicode(static_cast<uint8_t>(byte));
        const char standIn = AsciiStandIn(static_cast<uint8_t>(byte));
        if (glyph >= 0x2500 && glyph <= 0x257F) {
            EXPECT_NE(std::string("+-|").find(standIn), std::string::npos) << "byte " << byte;
        }
        if (glyph >= 0x2580 && glyph <= 0x259F) {
            EXPECT_EQ(standIn, '#') << "byte " << byte;
        }
    }
}

struct StandInCase {
    uint8_t byte;
    char standIn;
};

TEST(CellGlyphsTest, NamedGlyphsHaveTheirLookAlike) {
    const StandInCase cases[] = {
        {0xB3, '|'},  // single vertical
        {0xBA, '|'},  // double vertical
        {0xC4, '-'},  // single horizontal
        {0xCD, '-'},  // double horizontal
        {0xDA, '+'},  // corner
        {0xC5, '+'},  // cross
        {0xDB, '#'},  // full block
        {0xB0, '#'},  // light shade
        {0x80, 'C'},  // C cedilla
        {0x82, 'e'},  // e acute
        {0x9A, 'U'},  // U umlaut
        {0xA5, 'N'},  // N tilde
        {0xE1, 'B'},  // sharp s
        {0xF8, 'o'},  // degree sign
        {0xFF, ' '},  // no-break space
        {0x10, '>'},  // right-pointing triangle
        {0x18, '^'},  // up arrow
    };
    for (const StandInCase& c : cases)
        EXPECT_EQ(AsciiStandIn(c.byte), c.standIn) << "byte " << int(c.byte);
}

}  // namespace
}  // namespace velmo
