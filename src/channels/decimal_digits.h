#pragma once

#include <string>

namespace velmo {

// A non-negative decimal value as 0.d1d2d3... x 10^pointPosition. The digits hold
// no leading and no trailing zeros, so zero is the empty string; pointPosition is
// then the number of digits before the point (zero or less below 1).
struct DecimalDigits {
    std::string digits;
    int pointPosition = 0;
};

// The magnitude of a stored value as its first 16 significant decimal digits,
// correctly rounded from the exact binary value.
DecimalDigits DecimalExpansion(double value);

// Keeps the first `count` significant digits (none when count is zero or less),
// raising the last kept one when the first dropped digit is 5 or more. A carry
// out of a run of nines moves the point: 9.96 kept to two digits is 10.
DecimalDigits RoundToDigits(DecimalDigits value, int count);

// Rounds at the given number of digits after the point, halves away from zero.
DecimalDigits RoundToFractionDigits(DecimalDigits value, int fractionDigits);

// The digit at the place of 10^power, '0' outside the significant digits.
char DigitAt(const DecimalDigits& value, int power);

}  // namespace velmo
