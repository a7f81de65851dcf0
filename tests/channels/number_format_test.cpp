/*
 * Pins down the exact characters the number formatting functions produce, blanks included.
 * Integers and single-precision values are checked as free-standing print items, and FormatField
 * is checked through templates that fix the places, the commas and the decimals. The value tables
 * feed parameterised tests, so a new case needs only a new entry beside the ones it resembles.
 */
#include "channels/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace velmo {
namespace {

// The first place holds a minus or a blank. The smallest 64-bit value is included because its
// magnitude, 9223372036854775808, does not fit int64_t, so it cannot simply be negated and written
// as a positive number.
TEST(IntegerText, HasASignPlaceAndNoTrailingBlank) {
    EXPECT_EQ(IntegerText(7), " 7");
    EXPECT_EQ(IntegerText(0), " 0");
    EXPECT_EQ(IntegerText(-24), "-24");
    EXPECT_EQ(IntegerText(32767), " 32767");
    EXPECT_EQ(IntegerText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

// The sign place and the closing blank set a positive number apart from the text on both sides, so
// the sentence around it brings no blanks of its own.
TEST(IntegerPrintItem, EndsWithOneBlank) {
    EXPECT_EQ("Only" + IntegerPrintItem(24) + "satellites can be selected.",
              "Only 24 satellites can be selected.");
    EXPECT_EQ(IntegerPrintItem(0), " 0 ");
    EXPECT_EQ(IntegerPrintItem(-5), "-5 ");
    EXPECT_EQ(IntegerPrintItem(-24), "-24 ");
    // Free-space counts of large drives do not fit 32 bits.
    EXPECT_EQ(IntegerPrintItem(5'000'000'000), " 5000000000 ");
}

struct SingleCase {
    float value;
    const char* text;
};

class SinglePrintItemTest : public ::testing::TestWithParam<SingleCase> {};

TEST_P(SinglePrintItemTest, ShowsSevenSignificantDigits) {
    EXPECT_EQ(SinglePrintItem(GetParam().value), GetParam().text) << GetParam().value;
}

// A value below 1 has no zero before the point and stays in plain form while its digits fit in
// seven decimal places: 0.0123456 just fits, but 0.01234567 would need eight and gets an exponent.
// At the other end, 1234567 is written out, while 12345678 has eight digits and is rounded to
// 1.234568E+07.
INSTANTIATE_TEST_SUITE_P(
    Examples, SinglePrintItemTest,
    ::testing::Values(SingleCase{0.0f, " 0 "}, SingleCase{2.0f, " 2 "}, SingleCase{-3.5f, "-3.5 "},
                      SingleCase{0.5f, " .5 "}, SingleCase{2.0f / 3.0f, " .6666667 "},
                      SingleCase{101.95837f, " 101.9584 "}, SingleCase{1.6993008f, " 1.699301 "},
                      SingleCase{1234567.0f, " 1234567 "},
                      SingleCase{12345678.0f, " 1.234568E+07 "},
                      SingleCase{0.0000001f, " .0000001 "}, SingleCase{0.00000001f, " 1E-08 "},
                      SingleCase{0.0123456f, " .0123456 "},
                      SingleCase{0.01234567f, " 1.234567E-02 "}));

// Rounding to seven digits comes first and trailing zeros are dropped after it: 101.958038 becomes
// 101.9580 and prints as 101.958. The pair 12345665 and 12345664 shows that a half is rounded up;
// rounding halves to even would give 1.234566E+07 for both.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, SinglePrintItemTest,
    ::testing::Values(SingleCase{24.0f, " 24 "}, SingleCase{9999999.0f, " 9999999 "},
                      SingleCase{10000000.0f, " 1E+07 "}, SingleCase{-0.25f, "-.25 "},
                      // A run of nines carries into a new leading digit.
                      SingleCase{1.99999988f, " 2 "},
                      // An eighth digit of 5 raises the seventh.
                      SingleCase{12345665.0f, " 1.234567E+07 "},
                      SingleCase{12345664.0f, " 1.234566E+07 "},
                      SingleCase{101.95803833007812f, " 101.958 "},
                      SingleCase{-12345678.0f, "-1.234568E+07 "}, SingleCase{1.0e20f, " 1E+20 "},
                      SingleCase{3.0e38f, " 3E+38 "}, SingleCase{1.0e-30f, " 1E-30 "},
                      SingleCase{1.0e-40f, " 9.999946E-41 "}, SingleCase{123456.7f, " 123456.7 "},
                      SingleCase{0.1f, " .1 "}));

struct FieldCase {
    double value;
    const char* text;
};

// The template has seven places before the point, six "#" and a comma, and they also have to hold
// the minus sign and the commas written. The "_" makes the blank before "miles" literal.
class MilesFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(MilesFieldTest, WritesTheValueThroughTheMilesTemplate) {
    EXPECT_EQ(FormatField("######,._ miles", GetParam().value, Precision::Double), GetParam().text)
        << GetParam().value;
}

// A number too wide for its places is written in full after a "%". 123,456,789 takes 11
// characters, four more than the seven places, and is still written out; 5,600,000,000 takes 13
// and turns to exponent form. There one place is kept for the sign and six digits remain: 560000
// times 10 to the 4th. A minus stays even when the digits round to zero, as -0.4 shows.
INSTANTIATE_TEST_SUITE_P(
    Examples, MilesFieldTest,
    ::testing::Values(FieldCase{212.3456, "    212. miles"}, FieldCase{212.5, "    213. miles"},
                      FieldCase{0, "      0. miles"}, FieldCase{0.4, "      0. miles"},
                      FieldCase{-0.4, "     -0. miles"}, FieldCase{-100.4, "   -100. miles"},
                      FieldCase{1234.4, "  1,234. miles"}, FieldCase{24000.7, " 24,001. miles"},
                      FieldCase{999999.4, "999,999. miles"},
                      FieldCase{999999.5, "%1,000,000. miles"},
                      FieldCase{123456789, "%123,456,789. miles"},
                      FieldCase{5600000000, "% 560000.D+04 miles"}));

// The width is judged after rounding: -99999.4 becomes -99,999, which fills the seven places
// exactly, while -99999.6 becomes -100,000, which needs eight and gets the "%".
INSTANTIATE_TEST_SUITE_P(EdgeCases, MilesFieldTest,
                         ::testing::Values(FieldCase{-212.5, "   -213. miles"},
                                           FieldCase{0.5, "      1. miles"},
                                           FieldCase{-0.5, "     -1. miles"},
                                           FieldCase{999.5, "  1,000. miles"},
                                           FieldCase{-99999.6, "%-100,000. miles"},
                                           FieldCase{-99999.4, "-99,999. miles"},
                                           FieldCase{-999999.4, "%-999,999. miles"},
                                           FieldCase{1234567890, "% 123457.D+04 miles"},
                                           FieldCase{12345678901.0, "% 123457.D+05 miles"},
                                           FieldCase{-5600000000.0, "%-560000.D+04 miles"},
                                           FieldCase{1e20, "% 100000.D+15 miles"},
                                           // Rounding to six digits carries into a seventh.
                                           FieldCase{9999995000.0, "% 100000.D+05 miles"}));

class TenthsFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(TenthsFieldTest, WritesTheValueThroughTheTenthsTemplate) {
    // The table holds doubles; narrowing here makes FormatField see the value a single-precision
    // variable would hold.
    float value = static_cast<float>(GetParam().value);
    EXPECT_EQ(FormatField("###.#", value, Precision::Single), GetParam().text) << value;
}

INSTANTIATE_TEST_SUITE_P(Examples, TenthsFieldTest,
                         ::testing::Values(FieldCase{1.5, "  1.5"}, FieldCase{0.25, "  0.3"},
                                           FieldCase{0.04, "  0.0"}, FieldCase{-0.5, " -0.5"},
                                           FieldCase{5.25, "  5.3"}, FieldCase{12.34, " 12.3"},
                                           FieldCase{999.94, "999.9"}, FieldCase{999.95, "%1000.0"},
                                           FieldCase{36525.3, "%36525.3"},
                                           FieldCase{-29000, "%-29000.0"}));

// With three places before the point, 1234567 is four too wide and still written out, and 12345678
// is five too wide. Its exponent form keeps one place for the sign, leaving two digits before the
// point. 99950000 is 99.95E+06, which rounds to 100.0 and so becomes 10.0E+07.
INSTANTIATE_TEST_SUITE_P(EdgeCases, TenthsFieldTest,
                         ::testing::Values(FieldCase{2.543210983276367, "  2.5"},
                                           FieldCase{0, "  0.0"}, FieldCase{-0.04, " -0.0"},
                                           FieldCase{-12.34, "-12.3"}, FieldCase{-99.96, "%-100.0"},
                                           FieldCase{36650.4, "%36650.4"},
                                           FieldCase{1234567.0, "%1234567.0"},
                                           // More than four places too wide: exponent form with E.
                                           FieldCase{12345678.0, "% 12.3E+06"},
                                           FieldCase{-1e10, "%-10.0E+09"},
                                           FieldCase{99950000.0, "% 10.0E+07"}));

// In the second template "_#" gives "#", "__" gives "_", "##." gives " 5." and "_%" gives "%". The
// last template has no point, so the value is rounded to a whole number.
TEST(FormatField, WritesTemplateTextAroundTheField) {
    EXPECT_EQ(FormatField("at ###.# km", 12.34f, Precision::Single), "at  12.3 km");
    // "_" makes the next character literal, even a "#".
    EXPECT_EQ(FormatField("_#__##._%", 5.0, Precision::Double), "#_ 5.%");
    EXPECT_EQ(FormatField("###", 42.6, Precision::Double), " 43");
}

}  // namespace
}  // namespace velmo
