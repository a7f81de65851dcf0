#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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
// The same by way of the value's decimal digits, whatever the value (SinglePrintItem
// takes a shorter way where the rounding is clear).
std::string SinglePrintItemByDigits(float value);

// Decides the exponent letter of an overflowing field: "D" or "E".
enum class Precision { Single, Double };

// Writes the value through a field template such as "######,._ miles" or "###.#":
// "#" digit positions, "," grouping by thousands, "." the decimal point, "_" making
// the next character literal. A value too wide for the field is written with a
// leading "%", in exponent form when it exceeds the field by more than 4 places.
// A Single value is expected to hold a single-precision number.
std::string FormatField(std::string_view pattern, double value, Precision precision);

// A field template parsed once, for writers that format many values through it.
// Append writes exactly what FormatField writes; values that fit the field are
// rounded and laid out with integer arithmetic.
class FieldFormatter {
  public:
    explicit FieldFormatter(std::string_view pattern);
    void Append(std::string& out, double value, Precision precision) const;
    // The whole field text of a value that fits the field and whose rounding is
    // clear, written to `out` (room for FittingRoom characters); nullopt otherwise,
    // for Append or FormatField to write.
    std::optional<size_t> WriteFitting(char* out, double value) const;
    size_t FittingRoom() const;

  private:
    std::string pattern_;
    std::string before_;
    std::string after_;
    int positions_ = 0;
    bool grouping_ = false;
    bool hasPoint_ = false;
    int fractionDigits_ = 0;
};

}  // namespace velmo
