/*
 * Checks the two conversions between single bytes and Unicode characters. A table of byte and
 * glyph pairs runs through one parameterized test, a loop covers the upper half of the byte range,
 * and two characters without a byte must give an empty result.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace velmo {
namespace {

struct GlyphCase {
    uint8_t byte;
    char32_t glyph;
};

class CodePageTest : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(CodePageTest, ByteShowsItsGlyphAndTheGlyphTypesTheByte) {
    EXPECT_EQ(CodePageToUnicode(GetParam().byte), GetParam().glyph);
    // Bytes below 128 are checked in one direction; from 0x80 up the glyph must also lead back, so
    // U'Ç' has to give 0x80 again.
    if (GetParam().byte >= 128) {
        EXPECT_EQ(UnicodeToCodePage(GetParam().glyph), GetParam().byte);
    }
}

INSTANTIATE_TEST_SUITE_P(Glyphs, CodePageTest,
                         ::testing::Values(GlyphCase{'A', U'A'}, GlyphCase{1, U'\u263A'},
                                           GlyphCase{27, U'\u2190'}, GlyphCase{127, U'\u2302'},
                                           GlyphCase{0x80, U'Ç'}, GlyphCase{0x81, U'ü'},
                                           GlyphCase{0xB3, U'│'}, GlyphCase{0xC9, U'╔'},
                                           GlyphCase{0xDB, U'█'}, GlyphCase{0xE1, U'ß'},
                                           GlyphCase{0xF8, U'°'}, GlyphCase{0xFF, U'\u00A0'}));

TEST(CodePage, EveryHighByteRoundTrips) {
    // An int counter, because a uint8_t would wrap from 255 to 0 and never reach 256.
    for (int byte = 128; byte < 256; ++byte)
        EXPECT_EQ(UnicodeToCodePage(CodePageToUnicode(static_cast<uint8_t>(byte))), byte);
}

TEST(CodePage, CharactersOutsideTheCodePageHaveNoByte) {
    EXPECT_FALSE(UnicodeToCodePage(U'€').has_value());
    EXPECT_FALSE(UnicodeToCodePage(U'ł').has_value());
}

}  // namespace
}  // namespace velmo
