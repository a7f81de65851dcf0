/*
 * Checks decimal digit strings and their rounding, where a value reads as 0.DIGITS times ten to
 * the power pointPosition, so "123" with 2 is 12.3.
 */
#include "channels/decimal_digits.h"

#include <gtest/gtest.h>

namespace velmo {
namespace {

TEST(DecimalExpansion, GivesSixteenSignificantDigitsOfTheStoredValue) {
    DecimalDigits tenth = DecimalExpansion(0.1f);  // stored as 0.100000001490116...
    EXPECT_EQ(tenth.digits, "1000000014901161");
    EXPECT_EQ(tenth.pointPosition, 0);
    // The sign is not in the digits, and trailing zeros are dropped.
    DecimalDigits large = DecimalExpansion(-212.5);
    EXPECT_EQ(large.digits, "2125");
    EXPECT_EQ(large.pointPosition, 3);
    EXPECT_TRUE(DecimalExpansion(0.0).digits.empty());
}

TEST(RoundToDigits, RaisesOnFiveAndCarriesThroughNines) {
    DecimalDigits nines{"9996", 1};  // 9.996
    // Keeping 999 and raising on the 6 carries to 1000; the zeros go and the point moves right,
    // giving 10.
    DecimalDigits up = RoundToDigits(nines, 3);
    EXPECT_EQ(up.digits, "1");
    EXPECT_EQ(up.pointPosition, 2);
    DecimalDigits down = RoundToDigits(DecimalDigits{"12349", 2}, 4);
    EXPECT_EQ(down.digits, "1235");
    DecimalDigits kept = RoundToDigits(DecimalDigits{"12341", 2}, 4);
    EXPECT_EQ(kept.digits, "1234");
    DecimalDigits gone = RoundToDigits(DecimalDigits{"4", -1}, 0);
    EXPECT_TRUE(gone.digits.empty());
}

TEST(RoundToFractionDigits, RoundsSmallValuesUpToTheLastPlace) {
    // No digit is kept, yet the 6 raises the tenths place from nothing to 0.1.
    DecimalDigits up = RoundToFractionDigits(DecimalDigits{"6", -1}, 1);  // 0.06
    EXPECT_EQ(up.digits, "1");
    EXPECT_EQ(up.pointPosition, 0);
    EXPECT_EQ(DigitAt(up, -1), '1');
    // Here the hundredths digit is 0, so the 9 behind it cannot raise the tenths.
    EXPECT_TRUE(RoundToFractionDigits(DecimalDigits{"9", -2}, 1).digits.empty());  // 0.009
}

TEST(DigitAt, GivesZeroOutsideTheSignificantDigits) {
    DecimalDigits value{"123", 2};  // 12.3
    EXPECT_EQ(DigitAt(value, 2), '0');
    EXPECT_EQ(DigitAt(value, 1), '1');
    EXPECT_EQ(DigitAt(value, 0), '2');
    EXPECT_EQ(DigitAt(value, -1), '3');
    EXPECT_EQ(DigitAt(value, -2), '0');
}

}  // namespace
}  // namespace velmo
