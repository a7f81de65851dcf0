/*
 * Turns the leading part of a text into a double and reports the index where reading stopped.
 * ScanNumber skips the blanks and sends an ampersand form to the radix scan and the rest to the
 * decimal scan; both then step over one type mark. Narrowing to 16 bits is a separate last step,
 * so a scan can succeed on a value that the rounding refuses.
 */
#include "screen/number_rule.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/failure.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

// A digit too large for the base gives -1 like any other character, so &O18 stops before the 8
// with the value 1.
int DigitValue(char c, int base) {
    int value = -1;
    if (IsDigit(c))
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

bool IsTypeMark(char c) {
    return c == '%' || c == '&' || c == '!' || c == '#';
}

size_t SkipTypeMark(std::string_view text, size_t i) {
    return i < text.size() && IsTypeMark(text[i]) ? i + 1 : i;
}

// &H..., &O... or & followed by octal digits.
NumberScan ScanRadixNumber(std::string_view text, size_t i) {
    ++i;  // the ampersand
    int base = 8;
    if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) {
        base = 16;
        ++i;
    } else if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) {
        ++i;
    }
    // Summing in a double keeps long digit strings from wrapping: &HFFFF gives 65535. With no
    // digits at all the value stays 0 and still counts as a number.
    double value = 0;
    for (; i < text.size() && DigitValue(text[i], base) >= 0; ++i)
        value = value * base + DigitValue(text[i], base);
    return NumberScan{true, value, SkipTypeMark(text, i)};
}

}  // namespace

NumberScan ScanDecimalNumber(std::string_view text, size_t i) {
    std::string literal;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        literal.push_back(text[i++]);
    // Counts digits on both sides of the point, so ".5" and "5." are numbers but "." and "-" are
    // not.
    size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits)
        literal.push_back(text[i]);
    if (i < text.size() && text[i] == '.') {
        literal.push_back('.');
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits)
            literal.push_back(text[i]);
    }
    if (digits == 0)
        return NumberScan{};
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent.push_back(text[j++]);
        size_t exponentDigits = 0;
        for (; j < text.size() && IsDigit(text[j]); ++j, ++exponentDigits)
            exponent.push_back(text[j]);
        if (exponentDigits > 0)
            literal += exponent;
        // An exponent letter is consumed even without digits: "5E+" gives 5 with the end at 3.
        i = j;
    }
    return NumberScan{true, std::strtod(literal.c_str(), nullptr), SkipTypeMark(text, i)};
}

NumberScan ScanNumber(std::string_view text) {
    const size_t i = text.size() - TrimStart(text, InputBlanks).size();
    if (i == text.size())
        return NumberScan{false, 0, i};
    if (text[i] == '&')
        return ScanRadixNumber(text, i);
    NumberScan scan = ScanDecimalNumber(text, i);
    // A failed decimal scan reports end 0; this puts it after the blanks.
    if (!scan.isNumber)
        scan.end = i;
    return scan;
}

int16_t RoundToWholeNumber(double value) {
    double rounded = std::nearbyint(value);  // the default rounding mode takes halves to even
    // Written as a negated test so that NaN fails too. 32767.5 rounds to 32768 and overflows,
    // while -32768.5 rounds to -32768 and passes.
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        throw Failure(FailureKind::Overflow);
    return static_cast<int16_t>(rounded);
}

}  // namespace velmo
