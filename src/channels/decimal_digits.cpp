/*
 * Turns a double into a digit string with a point position, then rounds it by decimal carry.
 * DecimalExpansion feeds the rounding functions, and RoundToFractionDigits only turns its place
 * into a digit count for RoundToDigits. The sign is dropped first, so callers keep it.
 */
#include "channels/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace velmo {

namespace {

constexpr int ExpansionDigits = 16;

void DropTrailingZeros(DecimalDigits& value) {
    while (!value.digits.empty() && value.digits.back() == '0')
        value.digits.pop_back();
}

// Adds one unit in the last kept place.
void RaiseLastDigit(DecimalDigits& value) {
    std::string& digits = value.digits;
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9')
        digits[--i] = '0';
    // All kept digits were nines, or none was kept: 0.06 at one fraction digit arrives empty with
    // point -1 and becomes "1" with point 0, which is 0.1.
    if (i == 0) {
        digits.insert(digits.begin(), '1');
        ++value.pointPosition;
    } else {
        ++digits[i - 1];
    }
}

}  // namespace

DecimalDigits DecimalExpansion(double value) {
    DecimalDigits result;
    // Infinity and NaN print without an 'e', which the scan below needs to stop.
    if (value == 0 || !std::isfinite(value))
        return result;
    // Scientific form with 15 places gives d.ddddddddddddddde±x: sixteen significant
    // digits, exactly rounded (and far cheaper than printf).
    char text[40];
    *std::to_chars(text, text + sizeof text - 1, std::fabs(value), std::chars_format::scientific,
                   ExpansionDigits - 1)
         .ptr = '\0';
    for (const char* c = text; *c != 'e'; ++c)
        if (*c != '.')
            result.digits.push_back(*c);
    // 1234.5 prints with e+03, so its point position is 4.
    result.pointPosition = std::atoi(std::strchr(text, 'e') + 1) + 1;
    DropTrailingZeros(result);
    return result;
}

DecimalDigits RoundToDigits(DecimalDigits value, int count) {
    if (count >= static_cast<int>(value.digits.size()))
        return value;
    // The first dropped place is a zero ahead of the digits, so nothing rounds up.
    if (count < 0)
        return DecimalDigits{};
    bool raise = value.digits[count] >= '5';
    value.digits.resize(count);
    if (raise)
        RaiseLastDigit(value);
    DropTrailingZeros(value);
    if (value.digits.empty())
        value.pointPosition = 0;
    return value;
}

DecimalDigits RoundToFractionDigits(DecimalDigits value, int fractionDigits) {
    int count = value.pointPosition + fractionDigits;
    return RoundToDigits(std::move(value), count);
}

char DigitAt(const DecimalDigits& value, int power) {
    // For 123.4 the point is 3, so power 0 reads index 2, '3'.
    int index = value.pointPosition - 1 - power;
    if (index < 0 || index >= static_cast<int>(value.digits.size()))
        return '0';
    return value.digits[index];
}

}  // namespace velmo
