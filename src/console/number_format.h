#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmo {

// A sign character (blank, or "-" for a negative value) and the decimal digits
// without leading zeros: 7 gives " 7".
std::string IntegerText(int64_t value);

// An integer as a print-list item: IntegerText followed by one blank.
std::string IntegerPrintItem(int64_t value);

// A single-precision value as a print-list item: the sign blank or "-", the value
// rounded to 7 significant digits in fixed form (no "0" before the point, no point
// for whole numbers) or, when fixed form would need more than 7 digit places, in
// exponent form such as "1.234568E+07"; then one blank.
std::string SinglePrintItem(float value);

// Decides the exponent letter of an overflowing field: "D" or "E".
enum class Precision { Single, Double };

// Writes the value through a field template such as "######,._ miles" or "###.#":
// "#" digit positions, "," grouping by thousands, "." the decimal point, "_" making
// the next character literal. A value too wide for the field is written with a
// leading "%", in exponent form when it exceeds the field by more than 4 places.
// A Single value is expected to hold a single-precision number.
std::string FormatField(std::string_view pattern, double value, Precision precision);

}  // namespace velmo
