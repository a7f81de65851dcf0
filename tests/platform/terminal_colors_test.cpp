/*
 * Checks how PC colour numbers become terminal ones, first one by one and then for whole cells at
 * several colour counts. Each ColorCase becomes a test of its own, named after its description.
 */
#include "platform/terminal_colors.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <string>

#include "screen/colors.h"

namespace velmo {
namespace {

TEST(TerminalColorsTest, PcPaletteMapsToTheTerminalsSixteenColours) {
    // black, blue, green, cyan, red, magenta, brown, light grey, then the bright ones
    constexpr std::array<int, 16> expected = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    // The two orders swap the bits for blue and red and keep those for green and brightness: 3
    // (blue and green) becomes 6, and 12 (bright red) becomes 9.
    for (int pc = 0; pc < 16; ++pc)
        EXPECT_EQ(TerminalColorNumber(pc), expected[pc]) << "PC colour " << pc;
}

struct ColorCase {
    const char* what;
    uint8_t foreground;
    uint8_t background;
    int colorCount;
    TerminalColor expected;
    friend void PrintTo(const ColorCase& c, std::ostream* out) { *out << c.what; }
};

class CellColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(CellColorTest, ShowsAsExpected) {
    const ColorCase& c = GetParam();
    EXPECT_EQ(MapCellColors(c.foreground, c.background, c.colorCount), c.expected) << c.what;
}

// A foreground from 16 up blinks: 31 is 16 + 15, bright white. With 8 colours brightness moves to
// the first flag, so 15 gives 7 and true. With 0 or 2 colours both numbers are -1.
INSTANTIATE_TEST_SUITE_P(
    Roles, CellColorTest,
    ::testing::Values(
        ColorCase{"normal text, 256 colours", BrightWhite, Blue, 256, {15, 4, false, false}},
        ColorCase{"title, 16 colours", Yellow, 0, 16, {11, 0, false, false}},
        ColorCase{"highlight, 16 colours", Yellow, Blue, 16, {11, 4, false, false}},
        ColorCase{"normal text, 8 colours", BrightWhite, Blue, 8, {7, 4, true, false}},
        ColorCase{"title, 8 colours", Yellow, 0, 8, {3, 0, true, false}},
        ColorCase{"dark text, 8 colours", 4, 7, 8, {1, 7, false, false}},
        ColorCase{"blinking bright white", 31, Blue, 256, {15, 4, false, true}},
        ColorCase{"blinking red, 8 colours", 20, 0, 8, {1, 0, false, true}},
        ColorCase{"background 8 shows black", BrightWhite, 8, 256, {15, 0, false, false}},
        ColorCase{"no colours, bright", BrightWhite, Blue, 0, {-1, -1, true, false}},
        ColorCase{"no colours, plain", 7, 0, 2, {-1, -1, false, false}}),
    [](const ::testing::TestParamInfo<ColorCase>& param) {
        // Test names may hold only letters, digits and underscores, so "title, 8 colours" becomes
        // "title__8_colours".
        std::string name;
        for (char c : std::string(param.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

}  // namespace
}  // namespace velmo
