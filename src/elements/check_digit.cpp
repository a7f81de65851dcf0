#include "elements/check_digit.h"

namespace velmo {

int ComputedCheckDigit(std::string_view line) {
    // Without branches, so that the compiler sums many bytes at once: a scripted run
    // checks both lines of every set it writes.
    unsigned sum = 0;
    for (char c : line.substr(0, CheckDigitColumn - 1)) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        sum += digit < 10 ? digit : static_cast<unsigned>(c == '-');
    }
    return static_cast<int>(sum % 10);
}

LineCheck CheckElementLine(std::string_view line) {
    LineCheck check;
    check.computed = ComputedCheckDigit(line);
    if (line.size() >= CheckDigitColumn) {
        const char digit = line[CheckDigitColumn - 1];
        if (digit >= '0' && digit <= '9')
            check.given = digit - '0';
    }
    return check;
}

std::string CheckFaultText(int lineNumber, const LineCheck& check) {
    const std::string line = "line " + std::to_string(lineNumber);
    const std::string computed = ", computed " + std::to_string(check.computed);
    if (!check.given)
        return line + " has no check digit" + computed;
    return line + " check digit " + std::to_string(*check.given) + computed;
}

}  // namespace velmo
