#include "elements/epoch_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "elements/orbit_quantities.h"
#include "platform/failure.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

constexpr long long SecondsPerDay = 86400;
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
        return FieldNumber(epochDay);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> EpochUtcText(std::string_view epochYear, std::string_view epochDay) {
    using namespace std::chrono;
    std::optional<int> fullYear = FullYear(epochYear);
    std::optional<double> day = DayValue(epochDay);
    if (!fullYear || !day)
        return std::nullopt;
    const sys_days yearStart{year{*fullYear} / January / 1};
    const sys_days nextYearStart{year{*fullYear + 1} / January / 1};
    const long long daysInYear = (nextYearStart - yearStart).count();
    if (!(*day >= 1.0 && *day < static_cast<double>(daysInYear + 1)))
        return std::nullopt;
    const long long seconds = std::llround((*day - 1.0) * SecondsPerDay);
    const sys_seconds epoch = yearStart + std::chrono::seconds{seconds};
    const sys_days epochDate = floor<days>(epoch);
    const year_month_day date{epochDate};
    const hh_mm_ss time{epoch - epochDate};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d UTC",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return std::string(text);
}

}  // namespace velmo
