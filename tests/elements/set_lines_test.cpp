#include "elements/set_lines.h"

#include <gtest/gtest.h>

#include <string>

#include "support/sample_set.h"

namespace velmo {
namespace {

using testing::SampleLineOne;
using testing::SampleLineTwo;

struct NumberCase {
    const char* text;
    bool holds;
};

class HoldsNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(HoldsNumberTest, SignDigitsAndOnePointBetweenBlanks) {
    EXPECT_EQ(HoldsNumber(GetParam().text), GetParam().holds) << "[" << GetParam().text << "]";
}

// One digit on either side of the point is enough, so "+.5" and "5." hold a number while "." and
// "-" do not. Blanks may surround the number but not split it, a tab does not count as a blank,
// and exponents such as "1.0E-4" are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, HoldsNumberTest,
    ::testing::Values(NumberCase{"93123.45678901", true}, NumberCase{" 70.88714929", true},
                      NumberCase{"14.12345678 ", true}, NumberCase{"-1.5", true},
                      NumberCase{"+.5", true}, NumberCase{"5.", true}, NumberCase{"0", true},
                      NumberCase{"", false}, NumberCase{"   ", false}, NumberCase{".", false},
                      NumberCase{"-", false}, NumberCase{"+-1", false}, NumberCase{"1.2.3", false},
                      NumberCase{"1 2", false}, NumberCase{"12a", false},
                      NumberCase{"BBBBB.BBBBBBBB", false}, NumberCase{"JJ.JJJJJJJJ", false},
                      NumberCase{"1.0E-4", false}, NumberCase{"\t12", false}));

// Columns count from 1 here, so column 19 is offset 18; a column of 0 would wrap around and make
// replace throw. The text overwrites as many characters as it has and leaves the rest in place.
std::string Replaced(std::string_view line, size_t column, std::string_view text) {
    std::string result(line);
    result.replace(column - 1, text.size(), text);
    return result;
}

struct ElementLineCase {
    std::string text;
    bool lineOne;
    bool lineTwo;
};

class ElementLineTest : public ::testing::TestWithParam<ElementLineCase> {};

TEST_P(ElementLineTest, TellsLinesOneAndTwoByTheirNumberAndNumericColumns) {
    EXPECT_EQ(IsElementLineOne(GetParam().text), GetParam().lineOne) << GetParam().text;
    EXPECT_EQ(IsElementLineTwo(GetParam().text), GetParam().lineTwo) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ElementLineTest,
    ::testing::Values(
        ElementLineCase{std::string(SampleLineOne), true, false},
        ElementLineCase{std::string(SampleLineTwo), false, true},
        // A day of two digits is padded with a blank after the year.
        ElementLineCase{Replaced(SampleLineOne, 19, "18 70.88714929"), true, false},
        // Line 1 ending inside its epoch still holds a number there.
        ElementLineCase{std::string(SampleLineOne.substr(0, 26)), true, false},
        ElementLineCase{std::string(SampleLineOne.substr(0, 20)), false, false},
        ElementLineCase{std::string(SampleLineTwo.substr(0, 55)), false, true},
        ElementLineCase{std::string(SampleLineTwo.substr(0, 52)), false, false},
        // The key template of AMSAT bulletins.
        ElementLineCase{"1 AAAAAU 00  0  0 BBBBB.BBBBBBBB  .CCCCCCCC  00000-0  00000-0 0  DDDZ",
                        false, false},
        ElementLineCase{"2 AAAAA EEE.EEEE FFF.FFFF GGGGGGG HHH.HHHH III.IIII JJ.JJJJJJJJKKKKKZ",
                        false, false},
        ElementLineCase{Replaced(SampleLineOne, 21, "            "), false, false},
        ElementLineCase{Replaced(SampleLineTwo, 53, "00.00000000"), false, true},
        // The line number stands alone in column 1.
        ElementLineCase{Replaced(SampleLineOne, 1, "11"), false, false},
        ElementLineCase{Replaced(SampleLineTwo, 1, "21"), false, false},
        ElementLineCase{Replaced(SampleLineTwo, 1, "1"), false, false},
        ElementLineCase{"", false, false}));

// This test is weaker than the two above: "1 WEB" passes though it is no element line. The blank
// is required, so a lone "2" fails.
TEST(BeginsElementLine, OneOrTwoThenABlank) {
    EXPECT_TRUE(BeginsElementLine("1 WEB"));
    EXPECT_TRUE(BeginsElementLine("2 "));
    EXPECT_FALSE(BeginsElementLine("2"));
    EXPECT_FALSE(BeginsElementLine("12 MONKEYS"));
    EXPECT_FALSE(BeginsElementLine("0 ISS"));
    EXPECT_FALSE(BeginsElementLine(""));
}

struct NameCase {
    const char* line;
    const char* name;
};

class NameOfNameLineTest : public ::testing::TestWithParam<NameCase> {};

// The order of the steps shows in the results. "0 " goes first, so 26 letters behind the mark
// still give 24, A to X; cutting first would stop at V. Trimming comes last, because the cut can
// expose blanks.
TEST_P(NameOfNameLineTest, DropsTheZeroMarkCutsTo24AndTrimsTheEnd) {
    EXPECT_EQ(NameOfNameLine(GetParam().line), GetParam().name) << "[" << GetParam().line << "]";
}

// Only one mark is dropped, so "0 0 X" gives "0 X". A zero without a blank directly behind it
// belongs to the name, as in "0ISS" and "00 ISS".
INSTANTIATE_TEST_SUITE_P(
    Lines, NameOfNameLineTest,
    ::testing::Values(
        NameCase{"ISS (ZARYA)", "ISS (ZARYA)"}, NameCase{"0 STARLINK-1007", "STARLINK-1007"},
        NameCase{"0", "0"}, NameCase{"0ISS", "0ISS"}, NameCase{"00 ISS", "00 ISS"},
        NameCase{"0 0 X", "0 X"}, NameCase{"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX"},
        NameCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWX"},
        NameCase{"0 ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWX"},
        // Blanks at the cut are trailing blanks of the name.
        NameCase{"SL-16 R/B               X", "SL-16 R/B"},
        NameCase{"iss  (zarya)", "iss  (zarya)"}, NameCase{"", ""}, NameCase{"0 ", ""}));

}  // namespace
}  // namespace velmo
