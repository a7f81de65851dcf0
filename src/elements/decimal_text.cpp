#include "elements/decimal_text.h"

#include <algorithm>
#include <cstring>

#include "platform/text_rules.h"

namespace velmo {

namespace {

// Exponents beyond this give values no two-line field can hold; capping them keeps
// the digit strings short.
constexpr int ExponentLimit = 999;
constexpr int ScaledDigitLimit = 40;

// Reads `text` as ParseDecimal does, its digits written to `buffer`, which holds at
// least text.size() characters; the view's digits point into it.
bool ParseInto(std::string_view text, char* buffer, DecimalView& number) {
    text = Trim(text, BlanksAndLineEnds);
    number = DecimalView{};
    const char* at = text.data();
    const char* const end = at + text.size();
    if (at < end && (*at == '+' || *at == '-'))
        number.Negative = *at++ == '-';
    // The digits before the point and after it, each run in a loop of its own.
    size_t digitCount = 0;
    while (at < end && IsDigit(*at))
        buffer[digitCount++] = *at++;
    const int wholeDigits = static_cast<int>(digitCount);
    if (at < end && *at == '.') {
        ++at;
        while (at < end && IsDigit(*at))
            buffer[digitCount++] = *at++;
    }
    if (digitCount == 0)
        return false;
    int exponent = 0;
    if (at < end && (*at == 'e' || *at == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < end && (*at == '+' || *at == '-'))
            negativeExponent = *at++ == '-';
        const char* exponentStart = at;
        for (; at < end && IsDigit(*at); ++at)
            exponent = std::min(exponent * 10 + (*at - '0'), ExponentLimit);
        if (at == exponentStart)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (at != end)
        return false;
    size_t leading = 0;
    while (leading < digitCount && buffer[leading] == '0')
        ++leading;
    if (leading == digitCount)
        return true;
    size_t last = digitCount;
    while (buffer[last - 1] == '0')
        --last;
    number.Digits = std::string_view(buffer + leading, last - leading);
    number.Point = wholeDigits - static_cast<int>(leading) + exponent;
    return true;
}

DecimalView ViewOf(const DecimalNumber& number) {
    return DecimalView{number.Negative, number.Digits, number.Point};
}

std::optional<std::string> Optional(bool made, std::string& text) {
    if (!made)
        return std::nullopt;
    return std::move(text);
}

// A whole number of at most ScaledDigitLimit digits and one more for a carry.
struct ScaledNumber {
    std::array<char, ScaledDigitLimit + 1> digits;
    size_t size = 0;

    std::string_view View() const { return {digits.data(), size}; }
};

// Adds one, growing the number by a digit on a carry out.
void Increment(ScaledNumber& number) {
    for (size_t i = number.size; i-- > 0;) {
        if (number.digits[i] != '9') {
            ++number.digits[i];
            return;
        }
        number.digits[i] = '0';
    }
    std::memmove(number.digits.data() + 1, number.digits.data(), number.size);
    number.digits[0] = '1';
    ++number.size;
}

// The digits of |number| times ten to `decimals`, as a whole number without leading
// zeros (none for zero), rounded half away from zero or cut; false when far too large.
bool ScaledDigits(const DecimalView& number, int decimals, bool rounded, ScaledNumber& scaled) {
    int whole = number.Point + decimals;
    if (whole > ScaledDigitLimit)
        return false;
    int size = static_cast<int>(number.Digits.size());
    scaled.size = 0;
    if (whole > 0) {
        size_t kept = static_cast<size_t>(std::min(whole, size));
        if (kept > 0)  // the digits of zero may be no storage at all
            std::memcpy(scaled.digits.data(), number.Digits.data(), kept);
        if (whole > size)
            std::memset(scaled.digits.data() + kept, '0', static_cast<size_t>(whole - size));
        scaled.size = static_cast<size_t>(whole);
    }
    bool roundUp =
        rounded && whole >= 0 && whole < size && number.Digits[static_cast<size_t>(whole)] >= '5';
    if (roundUp)
        Increment(scaled);
    return true;
}

bool IsZeroDigits(std::string_view digits) {
    for (char c : digits) {
        if (c != '0')
            return false;
    }
    return true;
}

// Writes `digits` with zeros before them up to `width` at the end of `out`'s
// `width` characters. Each text below is laid out in place in its string, with no
// appends: a record makes a dozen of them.
void PutPadded(char* out, std::string_view digits, size_t width) {
    const size_t zeros = width - digits.size();
    std::memset(out, '0', zeros);
    if (!digits.empty())
        std::memcpy(out + zeros, digits.data(), digits.size());
}

}  // namespace

bool ParsedDecimal::Parse(std::string_view text) {
    char* buffer = small_.data();
    if (text.size() > small_.size()) {
        large_.resize(text.size());
        buffer = large_.data();
    }
    return ParseInto(text, buffer, view_);
}

std::optional<DecimalNumber> ParseDecimal(std::string_view text) {
    std::string buffer(text.size(), '\0');
    DecimalView view;
    if (!ParseInto(text, buffer.data(), view))
        return std::nullopt;
    return DecimalNumber{view.Negative, std::string(view.Digits), view.Point};
}

bool FixedPointTextInto(const DecimalView& number, int decimals, size_t width, std::string& text) {
    ScaledNumber scaled;
    if (!ScaledDigits(number, decimals, true, scaled))
        return false;
    const bool negative = number.Negative && !IsZeroDigits(scaled.View());
    const size_t fraction = static_cast<size_t>(decimals);
    const size_t digitCount = std::max(scaled.size, fraction + 1);
    const size_t length = (negative ? 1 : 0) + digitCount + 1;
    if (length > width)
        return false;
    text.assign(width, ' ');
    char* out = text.data() + (width - length);
    if (negative)
        *out++ = '-';
    // The digits padded with zeros before them to digitCount, the point before the
    // last `decimals` of them: zeros laid out, the digits copied over them in two runs,
    // those before the point and those after it.
    const size_t wholeCount = digitCount - fraction;
    const size_t zeros = digitCount - scaled.size;
    std::memset(out, '0', digitCount + 1);
    if (zeros < wholeCount)
        std::memcpy(out + zeros, scaled.digits.data(), wholeCount - zeros);
    const size_t after = std::max(zeros, wholeCount);
    std::memcpy(out + after + 1, scaled.digits.data() + (after - zeros), digitCount - after);
    out[wholeCount] = '.';
    return true;
}

bool FractionTextInto(const DecimalView& number, int decimals, std::string& text) {
    ScaledNumber scaled;
    if (!ScaledDigits(number, decimals, false, scaled) ||
        scaled.size > static_cast<size_t>(decimals))
        return false;
    if (number.Negative && !number.Digits.empty())
        return false;
    text.resize(static_cast<size_t>(decimals) + 1);
    text[0] = '.';
    PutPadded(text.data() + 1, scaled.View(), static_cast<size_t>(decimals));
    return true;
}

bool SignedFractionTextInto(const DecimalView& number, int decimals, std::string& text) {
    ScaledNumber scaled;
    if (!ScaledDigits(number, decimals, true, scaled) ||
        scaled.size > static_cast<size_t>(decimals))
        return false;
    text.resize(static_cast<size_t>(decimals) + 2);
    text[0] = number.Negative && !IsZeroDigits(scaled.View()) ? '-' : ' ';
    text[1] = '.';
    PutPadded(text.data() + 2, scaled.View(), static_cast<size_t>(decimals));
    return true;
}

bool AssumedDecimalTextInto(const DecimalView& number, std::string& text) {
    constexpr int MantissaDigits = 5;
    constexpr int LowestExponent = -9;
    constexpr int HighestExponent = 9;
    constexpr std::string_view Zero = " 00000+0";
    if (number.Digits.empty()) {
        text.assign(Zero);
        return true;
    }
    int exponent = std::max(number.Point, LowestExponent);
    // The mantissa is the value times ten to (5 - exponent), as five digits.
    DecimalView mantissaOf = number;
    mantissaOf.Point = number.Point - exponent;
    ScaledNumber mantissa;
    if (!ScaledDigits(mantissaOf, MantissaDigits, true, mantissa))
        return false;
    if (mantissa.size > static_cast<size_t>(MantissaDigits)) {
        --mantissa.size;
        ++exponent;
    }
    if (IsZeroDigits(mantissa.View())) {
        text.assign(Zero);
        return true;
    }
    if (exponent > HighestExponent)
        return false;
    char out[Zero.size()];
    out[0] = number.Negative ? '-' : ' ';
    PutPadded(out + 1, mantissa.View(), MantissaDigits);
    out[6] = exponent < 0 ? '-' : '+';
    out[7] = static_cast<char>('0' + (exponent < 0 ? -exponent : exponent));
    text.assign(out, sizeof out);
    return true;
}

bool WholeNumberTextInto(const DecimalView& number, std::string& text) {
    constexpr int WholeDigitLimit = 18;
    if (number.Digits.empty()) {
        text.assign(1, '0');
        return true;
    }
    if (number.Negative || number.Point < static_cast<int>(number.Digits.size()) ||
        number.Point > WholeDigitLimit)
        return false;
    text.assign(static_cast<size_t>(number.Point), '0');
    std::memcpy(text.data(), number.Digits.data(), number.Digits.size());
    return true;
}

std::optional<std::string> FixedPointText(const DecimalNumber& number, int decimals, size_t width) {
    std::string text;
    return Optional(FixedPointTextInto(ViewOf(number), decimals, width, text), text);
}

std::optional<std::string> FractionText(const DecimalNumber& number, int decimals) {
    std::string text;
    return Optional(FractionTextInto(ViewOf(number), decimals, text), text);
}

std::optional<std::string> SignedFractionText(const DecimalNumber& number, int decimals) {
    std::string text;
    return Optional(SignedFractionTextInto(ViewOf(number), decimals, text), text);
}

std::optional<std::string> AssumedDecimalText(const DecimalNumber& number) {
    std::string text;
    return Optional(AssumedDecimalTextInto(ViewOf(number), text), text);
}

std::optional<std::string> WholeNumberText(const DecimalNumber& number) {
    std::string text;
    return Optional(WholeNumberTextInto(ViewOf(number), text), text);
}

}  // namespace velmo
