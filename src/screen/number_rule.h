#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmo {

// A number read by the number rule: an optional sign, digits with an optional
// decimal point and an optional exponent after E or D; or &H and hexadecimal
// digits, &O or & alone and octal digits; then at most one type mark % & ! #.
struct NumberScan {
    bool isNumber = false;  // false when the text does not begin with a number
    double value = 0;
    size_t end = 0;  // index just after the number (and its type mark)
};

// Reads the number at the start of the text, after skipping blanks (space, tab,
// line feed).
NumberScan ScanNumber(std::string_view text);

// Reads a decimal number (sign, digits and point, exponent, type mark) from index
// `start`, skipping nothing; no ampersand forms.
NumberScan ScanDecimalNumber(std::string_view text, size_t start = 0);

// Rounds to the nearest whole number, halves to the even neighbour; a result
// outside -32768 to 32767 fails with "Overflow".
int16_t RoundToWholeNumber(double value);

}  // namespace velmo
