#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmo {

// Day numbers count days from 1 January 1980 (day 1) in a calendar where every
// fourth year, 1900 included, is a leap year.
inline constexpr int16_t InvalidDayNumber = -32768;

// The first and last day numbers that DayNumberToDate writes as a date
// (1 January 1900 and 17 November 2065).
inline constexpr int16_t FirstDatedDayNumber = -29219;
inline constexpr int16_t LastDatedDayNumber = 31368;

// Days of a common year before each month, and the year's length last.
inline constexpr std::array<int16_t, 13> MonthStartTable = {0,   31,  59,  90,  120, 151, 181,
                                                            212, 243, 273, 304, 334, 365};

// Reads month, day and year (two or four digits) as pairs of characters, each
// pair optionally led by "/" or "-" and then ".". Characters are not tested for
// being digits. Yields InvalidDayNumber for a text it does not accept.
int16_t DateToDayNumber(std::string_view date);

// The date as "MM-DD-YYYY", or ten "%" outside FirstDatedDayNumber to
// LastDatedDayNumber.
std::string DayNumberToDate(int16_t dayNumber);

}  // namespace velmo
