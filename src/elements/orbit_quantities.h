#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmo {

// The value of the decimal number at the start of a field text: an optional sign,
// digits with an optional point, an optional exponent after E or D. Blanks and
// tabs anywhere are skipped as if absent. An empty text, a lone "." or a text not
// beginning with a number is 0. A number beyond double precision fails with
// "Overflow".
double FieldNumber(std::string_view text);

// The first day of the epoch year as a date text. Two digits "57" to "99" are the
// years 1957 to 1999 and "00" to "56" the years 2000 to 2056, as two-line element
// sets count them; any other text is put after "01-01-19" as it stands.
std::string EpochYearStartText(std::string_view epochYear);

// The day number of EpochYearStartText, InvalidDayNumber when that is no date.
int16_t EpochYearStartDayNumber(std::string_view epochYear);

// The day number of the epoch: the whole days of the EpochDay field counted from
// the start of the epoch year (day 1.0 is 1 January). Fails with "Overflow" when
// it does not fit 16 bits.
int16_t EpochDayNumber(std::string_view epochYear, std::string_view epochDay);
// The same from the EpochDay field's number, read once by the caller.
int16_t EpochDayNumber(std::string_view epochYear, double epochDay);

// The epoch's calendar date, "MM-DD-YYYY" (ten "%" outside the dated range).
std::string EpochDate(std::string_view epochYear, std::string_view epochDay);

// The period in days, 1 / mean motion, in single precision. A mean motion of 0
// fails with "Division by zero", a period beyond single precision with "Overflow".
float OrbitPeriod(std::string_view meanMotion);
float OrbitPeriod(double meanMotion);

// The semi-major axis in miles by Kepler's third law, in single precision. A
// negative period fails with "Illegal function call".
float SemiMajorAxis(float orbitPeriod, float earthGM);
// The same with every step in extended precision, the way the formula is written;
// SemiMajorAxis gives its result by a cheaper way that is never rounded otherwise.
float SemiMajorAxisInExtendedPrecision(float orbitPeriod, float earthGM);

// Heights above the surface in miles at the nearest and farthest points.
double PerigeeHeight(float semiMajorAxis, std::string_view eccentricity, float earthRadiusMiles);
double ApogeeHeight(float semiMajorAxis, std::string_view eccentricity, float earthRadiusMiles);
double PerigeeHeight(float semiMajorAxis, double eccentricity, float earthRadiusMiles);
double ApogeeHeight(float semiMajorAxis, double eccentricity, float earthRadiusMiles);

// Days from the epoch to the start of today, given as "MM-DD-YYYY".
float AgeOfData(std::string_view epochYear, std::string_view epochDay, std::string_view today);
// The same from the day numbers of today and of the epoch year's start.
float AgeOfData(int16_t epochYearStart, double epochDay, int16_t today);

// The period as shown: in days above one day, in hours above two hours, else in
// minutes.
struct ShownPeriod {
    float value;
    std::string_view unit;  // "days", "hours" or "minutes"
};
ShownPeriod PeriodInUnits(float orbitPeriod);

}  // namespace velmo
