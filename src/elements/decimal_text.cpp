#include "elements/decimal_text.h"

#include <algorithm>

namespace velmo {

namespace {

// Exponents beyond this give values no two-line field can hold; capping them keeps
// the digit strings short.
constexpr int ExponentLimit = 999;
constexpr int ScaledDigitLimit = 40;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Adds one to a string of decimal digits, growing it by a digit on a carry out.
void Increment(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The digits of |number| times ten to `decimals`, as a whole number without leading
// zeros ("" for zero), rounded half away from zero or cut; nullopt when far too large.
std::optional<std::string> ScaledDigits(const DecimalNumber& number, int decimals, bool rounded) {
    int whole = number.Point + decimals;
    if (whole > ScaledDigitLimit)
        return std::nullopt;
    std::string digits;
    int size = static_cast<int>(number.Digits.size());
    if (whole > 0) {
        digits = number.Digits.substr(0, static_cast<size_t>(std::min(whole, size)));
        if (whole > size)
            digits.append(static_cast<size_t>(whole - size), '0');
    }
    bool roundUp = rounded && whole >= 0 && whole < size && number.Digits[whole] >= '5';
    if (roundUp)
        Increment(digits);
    return digits;
}

std::string PadLeft(std::string text, size_t width, char pad) {
    if (text.size() < width)
        text.insert(0, width - text.size(), pad);
    return text;
}

bool IsZeroDigits(std::string_view digits) {
    return digits.find_first_not_of('0') == std::string_view::npos;
}

}  // namespace

std::optional<DecimalNumber> ParseDecimal(std::string_view text) {
    text = TrimBlanks(text);
    DecimalNumber number;
    size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        number.Negative = text[at++] == '-';
    bool point = false;
    int wholeDigits = 0;
    size_t digitCount = 0;
    for (; at < text.size(); ++at) {
        char c = text[at];
        if (IsDigit(c)) {
            number.Digits.push_back(c);
            ++digitCount;
            if (!point)
                ++wholeDigits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digitCount == 0)
        return std::nullopt;
    int exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            negativeExponent = text[at++] == '-';
        size_t exponentStart = at;
        for (; at < text.size() && IsDigit(text[at]); ++at)
            exponent = std::min(exponent * 10 + (text[at] - '0'), ExponentLimit);
        if (at == exponentStart)
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (at != text.size())
        return std::nullopt;
    size_t leading = number.Digits.find_first_not_of('0');
    if (leading == std::string::npos) {
        number.Digits.clear();
        return number;
    }
    number.Digits.erase(0, leading);
    number.Digits.erase(number.Digits.find_last_not_of('0') + 1);
    number.Point = wholeDigits - static_cast<int>(leading) + exponent;
    return number;
}

std::optional<std::string> FixedPointText(const DecimalNumber& number, int decimals, size_t width) {
    std::optional<std::string> digits = ScaledDigits(number, decimals, true);
    if (!digits)
        return std::nullopt;
    bool negative = number.Negative && !IsZeroDigits(*digits);
    std::string text = PadLeft(std::move(*digits), static_cast<size_t>(decimals) + 1, '0');
    text.insert(text.size() - static_cast<size_t>(decimals), 1, '.');
    if (negative)
        text.insert(0, 1, '-');
    if (text.size() > width)
        return std::nullopt;
    return PadLeft(std::move(text), width, ' ');
}

std::optional<std::string> FractionText(const DecimalNumber& number, int decimals) {
    std::optional<std::string> digits = ScaledDigits(number, decimals, false);
    if (!digits || digits->size() > static_cast<size_t>(decimals))
        return std::nullopt;
    if (number.Negative && !number.Digits.empty())
        return std::nullopt;
    return "." + PadLeft(std::move(*digits), static_cast<size_t>(decimals), '0');
}

std::optional<std::string> SignedFractionText(const DecimalNumber& number, int decimals) {
    std::optional<std::string> digits = ScaledDigits(number, decimals, true);
    if (!digits || digits->size() > static_cast<size_t>(decimals))
        return std::nullopt;
    char sign = number.Negative && !IsZeroDigits(*digits) ? '-' : ' ';
    return std::string(1, sign) + "." +
           PadLeft(std::move(*digits), static_cast<size_t>(decimals), '0');
}

std::optional<std::string> AssumedDecimalText(const DecimalNumber& number) {
    constexpr int MantissaDigits = 5;
    constexpr int LowestExponent = -9;
    constexpr int HighestExponent = 9;
    const std::string zero = " 00000+0";
    if (number.Digits.empty())
        return zero;
    int exponent = std::max(number.Point, LowestExponent);
    // The mantissa is the value times ten to (5 - exponent), as five digits.
    DecimalNumber mantissaOf = number;
    mantissaOf.Point = number.Point - exponent;
    std::optional<std::string> mantissa = ScaledDigits(mantissaOf, MantissaDigits, true);
    if (!mantissa)
        return std::nullopt;
    if (mantissa->size() > static_cast<size_t>(MantissaDigits)) {
        mantissa->pop_back();
        ++exponent;
    }
    if (IsZeroDigits(*mantissa))
        return zero;
    if (exponent > HighestExponent)
        return std::nullopt;
    std::string text(1, number.Negative ? '-' : ' ');
    text += PadLeft(std::move(*mantissa), MantissaDigits, '0');
    text += exponent < 0 ? '-' : '+';
    text += static_cast<char>('0' + (exponent < 0 ? -exponent : exponent));
    return text;
}

std::optional<std::string> WholeNumberText(const DecimalNumber& number) {
    constexpr int WholeDigitLimit = 18;
    if (number.Digits.empty())
        return "0";
    if (number.Negative || number.Point < static_cast<int>(number.Digits.size()) ||
        number.Point > WholeDigitLimit)
        return std::nullopt;
    return number.Digits +
           std::string(static_cast<size_t>(number.Point) - number.Digits.size(), '0');
}

}  // namespace velmo
