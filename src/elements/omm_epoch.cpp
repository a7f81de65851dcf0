#include "elements/omm_epoch.h"

#include <array>
#include <cstdint>

#include "platform/text_rules.h"

namespace velmo {

namespace {

// Decimals of the second past these cannot change the rounded fraction of the day
// (the rounding bound lies on a whole number of these units), and the time in them
// fits 64 bits.
constexpr size_t SecondDecimalLimit = 12;
constexpr int DayDecimals = 8;

// Reads exactly `count` digits at `at`, moving past them.
std::optional<int> Digits(std::string_view text, size_t& at, size_t count) {
    if (text.size() < at + count)
        return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[at + i];
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += count;
    return value;
}

bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

// The Gregorian rule, of the full year: OMM epochs are dates of today's calendar.
bool IsGregorianLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::optional<int> DayOfYear(int year, int month, int day) {
    constexpr std::array<int, 12> MonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return std::nullopt;
    int length =
        MonthDays[static_cast<size_t>(month - 1)] + (month == 2 && IsGregorianLeapYear(year));
    if (day < 1 || day > length)
        return std::nullopt;
    int before = 0;
    for (int m = 1; m < month; ++m)
        before += MonthDays[static_cast<size_t>(m - 1)] + (m == 2 && IsGregorianLeapYear(year));
    return before + day;
}

constexpr std::array<uint64_t, SecondDecimalLimit + 1> PowersOfTen = [] {
    std::array<uint64_t, SecondDecimalLimit + 1> powers{};
    uint64_t value = 1;
    for (uint64_t& power : powers) {
        power = value;
        value *= 10;
    }
    return powers;
}();

uint64_t PowerOfTen(size_t exponent) {
    return PowersOfTen[exponent];
}

// `numerator` / `denominator` rounded half up, the denominator known here so that
// the division compiles to a multiplication.
template <uint64_t Denominator>
uint64_t RoundedQuotient(uint64_t numerator) {
    return (2 * numerator + Denominator) / (2 * Denominator);
}

// The fraction of the day in units of 10^-DayDecimals, rounded, from the time of
// day in units of 10^-decimals seconds.
uint64_t DayFraction(uint64_t time, size_t decimals) {
    static_assert(SecondDecimalLimit == static_cast<size_t>(DayDecimals) + 4,
                  "a case for each decimal past the day's");
    constexpr uint64_t Day = 86400;
    switch (static_cast<int>(decimals)) {
        case DayDecimals + 1:
            return RoundedQuotient<Day * 10>(time);
        case DayDecimals + 2:
            return RoundedQuotient<Day * 100>(time);
        case DayDecimals + 3:
            return RoundedQuotient<Day * 1000>(time);
        case DayDecimals + 4:
            return RoundedQuotient<Day * 10000>(time);
        default:
            return RoundedQuotient<Day>(time *
                                        PowerOfTen(static_cast<size_t>(DayDecimals) - decimals));
    }
}

// Writes the `width` last digits of `value` at `out`, zeros before fewer.
void PutZeroPadded(char* out, uint64_t value, size_t width) {
    for (size_t i = width; i-- > 0;) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

std::optional<TwoLineEpoch> TwoLineEpochOf(std::string_view text) {
    TwoLineEpoch epoch;
    if (!TwoLineEpochInto(text, epoch.Year, epoch.Day))
        return std::nullopt;
    return epoch;
}

bool TwoLineEpochInto(std::string_view text, std::string& yearText, std::string& dayText) {
    text = TrimEnd(TrimStart(text, SpacesAndTabs), BlanksAndLineEnds);
    if (!text.empty() && (text.back() == 'Z' || text.back() == 'z'))
        text.remove_suffix(1);

    size_t at = 0;
    std::optional<int> year = Digits(text, at, 4);
    if (!year || !Expect(text, at, '-'))
        return false;
    std::optional<int> dayOfYear;
    size_t dateEnd = text.find('T', at);
    if (dateEnd == at + 3) {
        dayOfYear = Digits(text, at, 3);
        if (dayOfYear && (*dayOfYear < 1 || *dayOfYear > 365 + IsGregorianLeapYear(*year)))
            return false;
    } else {
        std::optional<int> month = Digits(text, at, 2);
        if (!month || !Expect(text, at, '-'))
            return false;
        std::optional<int> day = Digits(text, at, 2);
        if (!day)
            return false;
        dayOfYear = DayOfYear(*year, *month, *day);
    }
    if (!dayOfYear || !Expect(text, at, 'T'))
        return false;
    std::optional<int> hour = Digits(text, at, 2);
    if (!hour || !Expect(text, at, ':'))
        return false;
    std::optional<int> minute = Digits(text, at, 2);
    if (!minute || !Expect(text, at, ':'))
        return false;
    std::optional<int> second = Digits(text, at, 2);
    if (!second || *hour > 23 || *minute > 59 || *second > 59)
        return false;

    uint64_t fraction = 0;
    size_t decimals = 0;
    if (Expect(text, at, '.')) {
        size_t start = at;
        for (; at < text.size() && IsDigit(text[at]); ++at) {
            if (decimals < SecondDecimalLimit) {
                fraction = fraction * 10 + static_cast<uint64_t>(text[at] - '0');
                ++decimals;
            }
        }
        if (at == start)
            return false;
    }
    if (at != text.size())
        return false;

    // The time of day in units of 10^-decimals seconds, and the day in the same units.
    uint64_t unit = PowerOfTen(decimals);
    uint64_t seconds = static_cast<uint64_t>((*hour * 60 + *minute) * 60 + *second);
    uint64_t time = seconds * unit + fraction;
    uint64_t dayFraction = DayFraction(time, decimals);
    int day = *dayOfYear;
    if (dayFraction == PowerOfTen(DayDecimals)) {
        dayFraction = 0;
        ++day;
    }
    char yearDigits[2];
    PutZeroPadded(yearDigits, static_cast<uint64_t>(*year % 100), 2);
    yearText.assign(yearDigits, sizeof yearDigits);
    // The day of the year has at most 3 digits (366 and one more for a day that
    // rounds up), its fraction exactly DayDecimals.
    char dayDigits[3 + 1 + DayDecimals];
    PutZeroPadded(dayDigits, static_cast<uint64_t>(day), 3);
    dayDigits[3] = '.';
    PutZeroPadded(dayDigits + 4, dayFraction, DayDecimals);
    dayText.assign(dayDigits, sizeof dayDigits);
    return true;
}

}  // namespace velmo
