/*
 * Turns a two-digit epoch year and a fractional day of the year into UTC text, either to the
 * second or in ISO form to the microsecond. Both forms count from January 1 of the full year and
 * add the time before splitting it into date and clock, so rounding up carries into the next day
 * or year. The form to the second works on a double, while the ISO form works on the digits as
 * integers and relies on the other for its range check. Unreadable or out-of-range input gives
 * nullopt.
 */
#include "elements/epoch_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "elements/orbit_quantities.h"
#include "platform/failure.h"
#include "platform/text_rules.h"
#include "platform/utc_time.h"

namespace velmo {

namespace {

constexpr long long SecondsPerDay = 86400;
// So 57 gives 1957 and 56 gives 2056.
constexpr int FirstCenturyYear = 57;  // two-digit years from here on are the 1900s

std::optional<int> FullYear(std::string_view epochYear) {
    std::string_view digits = Trim(epochYear, Spaces);
    if (digits.size() != 2 || !AllDigits(digits))
        return std::nullopt;
    int twoDigits = (digits[0] - '0') * 10 + (digits[1] - '0');
    return twoDigits >= FirstCenturyYear ? 1900 + twoDigits : 2000 + twoDigits;
}

std::optional<double> DayValue(std::string_view epochDay) {
    try {
        // FieldNumber reports unreadable text by throwing Failure, which becomes an empty result
        // here.
        return FieldNumber(epochDay);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

constexpr long long MicrosecondsPerDay = SecondsPerDay * 1000000;
// Fraction digits taken into account; the fields hold far fewer.
constexpr size_t MostFractionDigits = 15;

long long PowerOfTen(size_t exponent) {
    long long power = 1;
    while (exponent-- > 0)
        power *= 10;
    return power;
}

// The whole days and the microseconds of the day of an epoch day text such as
// "350.52083333", rounded to the nearest microsecond.
struct DayAndMicroseconds {
    long long day;
    long long microseconds;
};
std::optional<DayAndMicroseconds> SplitDay(std::string_view epochDay) {
    std::string_view text = Trim(epochDay, Spaces);
    const size_t point = text.find('.');
    // Without a point, find gives npos and this takes the whole text.
    std::string_view whole = text.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Fifteen fraction digits times 864 stay below 8.64 * 10^17, so the products below fit a long
    // long.
    if (whole.empty() || whole.size() > 3 || fraction.size() > MostFractionDigits)
        return std::nullopt;
    auto digits = [](std::string_view part, long long& value) {
        value = 0;
        for (char c : part) {
            if (!IsDigit(c))
                return false;
            value = value * 10 + (c - '0');
        }
        // An empty part passes as zero, so "350" and "350." both mean the start of day 350.
        return true;
    };
    DayAndMicroseconds split{};
    long long fractionValue = 0;
    if (!digits(whole, split.day) || !digits(fraction, fractionValue))
        return std::nullopt;
    // The day's digits are fractionValue / 10^n; a microsecond is 1 / 864 * 10^8 of it.
    constexpr size_t ExactDigits = 8;
    constexpr long long MicrosecondsPerDayOverPower = MicrosecondsPerDay / 100000000;  // 864
    if (fraction.size() <= ExactDigits) {
        // Exact, with no rounding: ".52083333" gives 52083333 * 864 = 44999999712 microseconds,
        // which is 12:29:59.999712.
        split.microseconds =
            fractionValue * MicrosecondsPerDayOverPower * PowerOfTen(ExactDigits - fraction.size());
    } else {
        const long long divisor = PowerOfTen(fraction.size() - ExactDigits);
        // Adding half the divisor rounds to nearest. A fraction such as ".999999999999" comes out
        // as a full 86400000000, which the caller's sum carries into the next day.
        split.microseconds = (fractionValue * MicrosecondsPerDayOverPower + divisor / 2) / divisor;
    }
    return split;
}

}  // namespace

std::optional<std::string> EpochIsoText(std::string_view epochYear, std::string_view epochDay) {
    using namespace std::chrono;
    std::optional<int> fullYear = FullYear(epochYear);
    std::optional<DayAndMicroseconds> split = SplitDay(epochDay);
    // EpochUtcText is called only for its verdict on the day's range, since SplitDay accepts day 0
    // or 999.
    if (!fullYear || !split || !EpochUtcText(epochYear, epochDay))
        return std::nullopt;
    const sys_days yearStart{year{*fullYear} / January / 1};
    // Day 1 is January 1 itself, hence the subtraction.
    const sys_time<microseconds> epoch =
        yearStart + days{split->day - 1} + microseconds{split->microseconds};
    const UtcTime time = UtcTimeOf(epoch);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%06lldZ", time.year, time.month,
                  time.day, time.hour, time.minute, time.second, time.microsecond);
    return std::string(text);
}

std::optional<std::string> EpochUtcText(std::string_view epochYear, std::string_view epochDay) {
    using namespace std::chrono;
    std::optional<int> fullYear = FullYear(epochYear);
    std::optional<double> day = DayValue(epochDay);
    if (!fullYear || !day)
        return std::nullopt;
    const sys_days yearStart{year{*fullYear} / January / 1};
    const sys_days nextYearStart{year{*fullYear + 1} / January / 1};
    const long long daysInYear = (nextYearStart - yearStart).count();
    // The upper bound lets the fraction of the last day through: 365.9 passes in a 365-day year,
    // 366.0 does not. Written as a negation, the test also refuses NaN.
    if (!(*day >= 1.0 && *day < static_cast<double>(daysInYear + 1)))
        return std::nullopt;
    // Rounds to the nearest second, so "350.52083333" shows 12:30:00 here.
    const long long seconds = std::llround((*day - 1.0) * SecondsPerDay);
    const sys_seconds epoch = yearStart + std::chrono::seconds{seconds};
    const UtcTime time = UtcTimeOf(epoch);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d UTC", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
    return std::string(text);
}

}  // namespace velmo
