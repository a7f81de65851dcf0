/*
 * Compares FieldNumber with ScanDecimalNumber on generated decimal texts, then pins its results on
 * texts of other shapes. The two must give exactly equal doubles, the sign of a zero included. The
 * generator has a fixed seed, so each run reads the same texts and a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "elements/orbit_quantities.h"
#include "screen/number_rule.h"

namespace velmo {
namespace {

// Field texts of the shapes the bulletins hold (sign, digits, one point), and some
// with more digits than double precision keeps, read both ways.
TEST(FieldNumberTest, PlainDecimalTextsReadAsTheGeneralNumberRuleReadsThem) {
    std::mt19937 random(15);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        int sign = static_cast<int>(random() % 4);
        if (sign == 1)
            text += '-';
        if (sign == 2)
            text += '+';
        int digits = 1 + static_cast<int>(random() % 17);
        // The loop below does not reach a point drawn at digits or digits + 1, so those texts have
        // none. With 3 digits the draw is 0 to 4, and 3 and 4 give whole numbers.
        int point = static_cast<int>(random() % (digits + 2));
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        double general = ScanDecimalNumber(text).value;
        double read = FieldNumber(text);
        ASSERT_EQ(read, general) << text;
        // -0.0 compares equal to 0.0, so a sign lost on a text such as "-0" shows only here.
        ASSERT_EQ(std::signbit(read), std::signbit(general)) << text;
    }
}

TEST(FieldNumberTest, TextsBeyondPlainDecimalsStillFollowTheNumberRule) {
    EXPECT_EQ(FieldNumber(" 1.00273790"), 1.0027379);
    // Reading stops at a sign that follows digits; the -3 is not taken as an exponent.
    EXPECT_EQ(FieldNumber("12345-3"), 12345);
    EXPECT_EQ(FieldNumber("1.5E2"), 150);
    EXPECT_EQ(FieldNumber("."), 0);
    EXPECT_EQ(FieldNumber("-"), 0);
    EXPECT_EQ(FieldNumber("1 2.5"), 12.5);
    EXPECT_EQ(FieldNumber("123456789012345678"), 123456789012345678.0);
}

}  // namespace
}  // namespace velmo
