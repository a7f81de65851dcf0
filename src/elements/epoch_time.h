#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmo {

// The epoch of a set as "YYYY-MM-DD HH:MM:SS UTC", to the nearest second. The epoch
// year is two digits ("57" to "99" the years 1957 to 1999, "00" to "56" 2000 to
// 2056) and day 1.0 is 1 January 00:00. Nothing when the year is not two digits or
// the day is not within its year.
std::optional<std::string> EpochUtcText(std::string_view epochYear, std::string_view epochDay);

// The same epoch in ISO 8601, "2026-12-16T12:30:00.000000Z", to the nearest
// microsecond, worked out from the day's decimal digits so that no binary rounding
// enters. Nothing when EpochUtcText gives nothing or the day is not plain digits with
// an optional point.
std::optional<std::string> EpochIsoText(std::string_view epochYear, std::string_view epochDay);

}  // namespace velmo
