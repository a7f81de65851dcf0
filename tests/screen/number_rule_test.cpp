/*
 * Tables of inputs pin down two number rules: which leading part of a text ScanNumber reads, and
 * how RoundToWholeNumber brings a double to 16 bits. Each table row becomes a test of its own
 * through googletest's value parameters. Values that do not fit are tried in one loop and must
 * throw a Failure with the text Overflow.
 */
#include "screen/number_rule.h"

#include <gtest/gtest.h>

#include "platform/failure.h"

namespace velmo {
namespace {

struct ScanCase {
    const char* text;
    bool isNumber;
    double value;
    // Index just past what was read: a trailing % counts (12% ends at 3), a foreign letter does
    // not (12x ends at 2). Without a number, skipped blanks count but a lone sign does not.
    size_t end;
};

class ScanNumberTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanNumberTest, ReadsTheNumberAtTheStart) {
    const ScanCase& c = GetParam();
    NumberScan scan = ScanNumber(c.text);
    EXPECT_EQ(scan.isNumber, c.isNumber) << c.text;
    EXPECT_DOUBLE_EQ(scan.value, c.value) << c.text;
    EXPECT_EQ(scan.end, c.end) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanNumberTest,
    ::testing::Values(
        ScanCase{"12", true, 12, 2}, ScanCase{"  -3.5", true, -3.5, 6}, ScanCase{"+7", true, 7, 2},
        ScanCase{".5", true, 0.5, 2}, ScanCase{"2.", true, 2, 2}, ScanCase{"1E3", true, 1000, 3},
        ScanCase{"1.5D-1", true, 0.15, 6}, ScanCase{"2e+2", true, 200, 4},
        ScanCase{"&H1F", true, 31, 4}, ScanCase{"&hff", true, 255, 4},
        ScanCase{"&O17", true, 15, 4}, ScanCase{"&17", true, 15, 3}, ScanCase{"&18", true, 1, 2},
        ScanCase{"12%", true, 12, 3}, ScanCase{"12#x", true, 12, 3}, ScanCase{"12x", true, 12, 2},
        ScanCase{"x", false, 0, 0}, ScanCase{"  ", false, 0, 2}, ScanCase{"-", false, 0, 0},
        ScanCase{"\t\n4", true, 4, 3}, ScanCase{"1,2", true, 1, 1}, ScanCase{"3E", true, 3, 2}));

struct RoundCase {
    double value;
    int16_t expected;
};

class RoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(RoundToWholeNumber(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundTest,
                         ::testing::Values(RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{-0.4, 0},
                                           RoundCase{-2.5, -2}, RoundCase{2.51, 3},
                                           RoundCase{32767.4, 32767}, RoundCase{-32768.5, -32768},
                                           RoundCase{0, 0}));

TEST(RoundToWholeNumber, ValuesOutsideSixteenBitsOverflow) {
    // 32767.5 is a tie whose even neighbour is 32768, one above the largest int16_t, while
    // -32768.5 in the table above still rounds to -32768.
    for (double value : {32767.5, 40000.0, -32769.0, 65535.0, 1e300}) {
        try {
            RoundToWholeNumber(value);
            ADD_FAILURE() << value << " did not fail";
        } catch (const Failure& failure) {
            EXPECT_STREQ(failure.what(), "Overflow");
        }
    }
}

}  // namespace
}  // namespace velmo
