#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmo {

// The column of an element line that holds its check digit.
inline constexpr size_t CheckDigitColumn = 69;

// The check digit of an element line as the two-line format defines it: over the
// columns before CheckDigitColumn, each digit counts its value, a minus sign 1 and
// every other character 0; the sum modulo 10.
int ComputedCheckDigit(std::string_view line);

// The check of one element line: the digit it should hold and the one it holds
// (nothing when the line is too short for it or holds no digit there).
struct LineCheck {
    int computed = 0;
    std::optional<int> given;

    bool Passes() const { return given == computed; }
};
LineCheck CheckElementLine(std::string_view line);

// How a failed check is told: "line 2 check digit 7, computed 4", or
// "line 1 has no check digit, computed 4".
std::string CheckFaultText(int lineNumber, const LineCheck& check);

}  // namespace velmo
