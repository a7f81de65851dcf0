#include "channels/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "channels/decimal_digits.h"

namespace velmo {

namespace {

constexpr int SingleDigits = 7;
// Fixed form is used while the digits' places stay inside these bounds.
constexpr int FixedFormLargestPower = 7;
constexpr int FixedFormSmallestPower = -7;
// A field may grow by this many places before the value is written as an exponent.
constexpr int WidestOverflow = 4;

// "+07", "-08", "+100": the exponent's sign and at least two digits.
std::string ExponentText(int exponent) {
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text;
}

std::string FixedForm(const DecimalDigits& value) {
    const std::string& digits = value.digits;
    int count = static_cast<int>(digits.size());
    int point = value.pointPosition;
    if (point <= 0) {
        std::string text(1, '.');
        text.append(-point, '0');
        return text + digits;
    }
    std::string text = digits.substr(0, std::min(point, count));
    text.append(std::max(point - count, 0), '0');
    if (count > point) {
        text.push_back('.');
        text.append(digits, point);
    }
    return text;
}

std::string ExponentForm(const DecimalDigits& value) {
    std::string text = value.digits.substr(0, 1);
    if (value.digits.size() > 1) {
        text.push_back('.');
        text.append(value.digits, 1);
    }
    return text + "E" + ExponentText(value.pointPosition - 1);
}

// The parts of a field template.
struct FieldTemplate {
    std::string before;  // literal text written ahead of the value
    std::string after;   // literal text written behind it
    int positions = 0;   // places before the point, a "," counting as one
    bool grouping = false;
    bool hasPoint = false;
    int fractionDigits = 0;
};

bool StartsField(std::string_view pattern, size_t i) {
    return pattern[i] == '#' ||
           (pattern[i] == '.' && i + 1 < pattern.size() && pattern[i + 1] == '#');
}

// Copies literal template characters up to the start of the field (or the end when
// stopAtField is false); "_" makes the next character literal.
size_t CopyLiterals(std::string_view pattern, size_t i, bool stopAtField, std::string& out) {
    while (i < pattern.size() && !(stopAtField && StartsField(pattern, i))) {
        if (pattern[i] == '_') {
            if (i + 1 < pattern.size())
                out.push_back(pattern[i + 1]);
            i += 2;
        } else {
            out.push_back(pattern[i++]);
        }
    }
    return std::min(i, pattern.size());
}

FieldTemplate ParseTemplate(std::string_view pattern) {
    FieldTemplate field;
    size_t i = CopyLiterals(pattern, 0, true, field.before);
    for (; i < pattern.size() && (pattern[i] == '#' || pattern[i] == ','); ++i) {
        ++field.positions;
        field.grouping = field.grouping || pattern[i] == ',';
    }
    if (i < pattern.size() && pattern[i] == '.') {
        field.hasPoint = true;
        for (++i; i < pattern.size() && pattern[i] == '#'; ++i)
            ++field.fractionDigits;
    }
    CopyLiterals(pattern, i, false, field.after);
    return field;
}

int IntegerDigitCount(const DecimalDigits& value) {
    return value.digits.empty() ? 0 : std::max(value.pointPosition, 0);
}

// The digits before the point, with "," between thousands when grouping.
std::string IntegerDigits(const DecimalDigits& value, bool grouping) {
    std::string text;
    for (int power = IntegerDigitCount(value) - 1; power >= 0; --power) {
        text.push_back(DigitAt(value, power));
        if (grouping && power > 0 && power % 3 == 0)
            text.push_back(',');
    }
    return text;
}

std::string FractionDigits(const DecimalDigits& value, const FieldTemplate& field) {
    if (!field.hasPoint)
        return "";
    std::string text = ".";
    for (int power = -1; power >= -field.fractionDigits; --power)
        text.push_back(DigitAt(value, power));
    return text;
}

// Too wide by more than WidestOverflow places: "%", sign blank or "-", the
// significant digits split around the point, and the exponent after D or E.
std::string OverflowExponentForm(const FieldTemplate& field, double value, Precision precision) {
    int whole = std::max(field.positions - 1, 0);
    DecimalDigits digits = RoundToDigits(DecimalExpansion(value), whole + field.fractionDigits);
    std::string text = value < 0 ? "%-" : "% ";
    for (int i = 0; i < whole; ++i)
        text.push_back(i < static_cast<int>(digits.digits.size()) ? digits.digits[i] : '0');
    if (field.hasPoint) {
        text.push_back('.');
        for (int i = whole; i < whole + field.fractionDigits; ++i)
            text.push_back(i < static_cast<int>(digits.digits.size()) ? digits.digits[i] : '0');
    }
    text += precision == Precision::Double ? "D" : "E";
    return text + ExponentText(digits.pointPosition - whole);
}

std::string FieldValue(const FieldTemplate& field, double value, Precision precision) {
    bool negative = value < 0;
    DecimalDigits rounded = RoundToFractionDigits(DecimalExpansion(value), field.fractionDigits);
    int wholeDigits = IntegerDigitCount(rounded);
    int commas = field.grouping && wholeDigits > 0 ? (wholeDigits - 1) / 3 : 0;
    int need = wholeDigits + commas + (negative ? 1 : 0);
    std::string sign = negative ? "-" : "";
    std::string digits = IntegerDigits(rounded, field.grouping);
    std::string fraction = FractionDigits(rounded, field);
    if (need > field.positions + WidestOverflow)
        return OverflowExponentForm(field, value, precision);
    if (need > field.positions)
        return "%" + sign + digits + fraction;
    int blanks = field.positions - need;
    std::string zero;
    if (wholeDigits == 0 && blanks > 0) {
        --blanks;
        zero = "0";
    }
    return std::string(blanks, ' ') + sign + digits + zero + fraction;
}

// The rounding of the decimal digits (16 significant digits of the stored value)
// done on a scaled double instead: for a scaled value below 1e9 the product and the
// 16-digit cut together move it by less than 1e-6, so unless its fraction lies that
// close to one half, the whole number nearest above or below is the rounded digits.
constexpr double HalfMargin = 1e-6;
constexpr double LargestScaled = 1e9;
constexpr double PowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// |value| x 10^scale rounded half up, or nullopt when too close to a half to tell.
std::optional<uint64_t> RoundedScaled(double magnitude, int scale) {
    double scaled = magnitude * PowersOfTen[scale];
    if (!(scaled < LargestScaled))
        return std::nullopt;
    double whole = std::floor(scaled);
    double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= HalfMargin)
        return std::nullopt;
    return static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

// The decimal digits of a whole number, most significant first.
int DigitsOf(uint64_t number, char (&digits)[24]) {
    char reversed[24];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    for (int i = 0; i < count; ++i)
        digits[i] = reversed[count - 1 - i];
    return count;
}

// SinglePrintItem for values from 0.1 to below 1e6 whose rounding is clear: seven
// significant digits by integer arithmetic, always in fixed form there.
bool FastSinglePrintItem(float value, std::string& text) {
    double magnitude = std::fabs(static_cast<double>(value));
    if (!(magnitude >= 0.1 && magnitude < 1e6))
        return false;
    int pointPosition = 0;  // digits before the point of |value|
    while (pointPosition < 6 && magnitude >= PowersOfTen[pointPosition])
        ++pointPosition;
    std::optional<uint64_t> rounded = RoundedScaled(magnitude, SingleDigits - pointPosition);
    if (!rounded || *rounded >= 10'000'000 || *rounded < 1'000'000)
        return false;  // a carry into an eighth digit, or a scaling off by one
    char digits[24];
    int count = DigitsOf(*rounded, digits);
    while (count > 0 && digits[count - 1] == '0')
        --count;
    text.push_back(value < 0 ? '-' : ' ');
    if (pointPosition == 0) {
        text.push_back('.');
        text.append(digits, count);
    } else {
        text.append(digits, std::min(count, pointPosition));
        text.append(std::max(pointPosition - count, 0), '0');
        if (count > pointPosition) {
            text.push_back('.');
            text.append(digits + pointPosition, count - pointPosition);
        }
    }
    text.push_back(' ');
    return true;
}

}  // namespace

std::string IntegerText(int64_t value) {
    // The magnitude as unsigned, so that the most negative value has one too.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : value;
    std::string text(1, value < 0 ? '-' : ' ');
    return text.append(std::to_string(magnitude));
}

std::string IntegerPrintItem(int64_t value) {
    return IntegerText(value) + " ";
}

std::string SinglePrintItem(float value) {
    std::string fast;
    if (FastSinglePrintItem(value, fast))
        return fast;
    return SinglePrintItemByDigits(value);
}

std::string SinglePrintItemByDigits(float value) {
    DecimalDigits digits = RoundToDigits(DecimalExpansion(value), SingleDigits);
    std::string sign = value < 0 ? "-" : " ";
    if (digits.digits.empty())
        return sign + "0 ";
    int lastPower = digits.pointPosition - static_cast<int>(digits.digits.size());
    bool fixed = lastPower >= FixedFormSmallestPower && lastPower <= FixedFormLargestPower &&
                 digits.pointPosition <= SingleDigits;
    return sign + (fixed ? FixedForm(digits) : ExponentForm(digits)) + " ";
}

std::string FormatField(std::string_view pattern, double value, Precision precision) {
    FieldTemplate field = ParseTemplate(pattern);
    return field.before + FieldValue(field, value, precision) + field.after;
}

FieldFormatter::FieldFormatter(std::string_view pattern) : pattern_(pattern) {
    FieldTemplate field = ParseTemplate(pattern);
    before_ = field.before;
    after_ = field.after;
    positions_ = field.positions;
    grouping_ = field.grouping;
    hasPoint_ = field.hasPoint;
    fractionDigits_ = field.fractionDigits;
}

void FieldFormatter::Append(std::string& out, double value, Precision precision) const {
    size_t start = out.size();
    out.resize(start + FittingRoom());
    if (std::optional<size_t> size = WriteFitting(out.data() + start, value)) {
        out.resize(start + *size);
        return;
    }
    out.resize(start);
    out += FormatField(pattern_, value, precision);
}

size_t FieldFormatter::FittingRoom() const {
    constexpr size_t ValueRoom = 64;  // the most a fitting value takes
    return before_.size() + after_.size() + ValueRoom;
}

std::optional<size_t> FieldFormatter::WriteFitting(char* out, double value) const {
    if (!hasPoint_ && fractionDigits_ != 0)
        return std::nullopt;
    if (fractionDigits_ >= static_cast<int>(std::size(PowersOfTen)) || positions_ > 32)
        return std::nullopt;
    bool negative = value < 0;
    std::optional<uint64_t> rounded = RoundedScaled(std::fabs(value), fractionDigits_);
    if (!rounded)
        return std::nullopt;
    uint64_t unit = static_cast<uint64_t>(PowersOfTen[fractionDigits_]);
    uint64_t whole = *rounded / unit;
    char digits[24];
    int wholeDigits = whole == 0 ? 0 : DigitsOf(whole, digits);
    int commas = grouping_ && wholeDigits > 0 ? (wholeDigits - 1) / 3 : 0;
    int need = wholeDigits + commas + (negative ? 1 : 0);
    if (need > positions_ + WidestOverflow)
        return std::nullopt;
    char* at = out;
    at = std::copy(before_.begin(), before_.end(), at);
    if (need > positions_)
        *at++ = '%';  // wider than the field, all digits and no blanks
    int blanks = std::max(positions_ - need, 0);
    bool zero = wholeDigits == 0 && blanks > 0;
    at = std::fill_n(at, blanks - (zero ? 1 : 0), ' ');
    if (negative)
        *at++ = '-';
    for (int i = 0; i < wholeDigits; ++i) {
        *at++ = digits[i];
        int power = wholeDigits - 1 - i;
        if (grouping_ && power > 0 && power % 3 == 0)
            *at++ = ',';
    }
    if (zero)
        *at++ = '0';
    if (hasPoint_) {
        *at++ = '.';
        char fraction[24];
        int count = DigitsOf(*rounded % unit + unit, fraction);  // a leading 1, then the digits
        at = std::copy(fraction + 1, fraction + count, at);
    }
    at = std::copy(after_.begin(), after_.end(), at);
    return static_cast<size_t>(at - out);
}

}  // namespace velmo
