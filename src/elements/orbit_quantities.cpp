#include "elements/orbit_quantities.h"

#include <cmath>
#include <cstdlib>

#include "console/number_rule.h"
#include "elements/day_numbers.h"
#include "platform/failure.h"

namespace velmo {

namespace {

// The literal constants of the formulas, in the precision they are written in.
constexpr long double One = 1.0;  // double precision
constexpr float Half = 0.5f;
constexpr float TwoThirds = 2.0f / 3.0f;
constexpr float SecondsPerDay = 86400.0f;
constexpr float TwoPi = 6.28f;
constexpr float FeetPerMile = 5280.0f;
constexpr float DaysThreshold = 1.0f;
constexpr float HoursThreshold = 2.0f;
constexpr float HoursPerDay = 24.0f;
constexpr float MinutesPerDay = 1440.0f;

constexpr std::string_view Days = "days";
constexpr std::string_view Hours = "hours";
constexpr std::string_view Minutes = "minutes";

// Two-digit epoch years below this one lie in the 2000s.
constexpr std::string_view FirstYearOf1900s = "57";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Rounds to the nearest single-precision value; a value that rounds beyond the
// largest one overflows. Halfway between FLT_MAX and 2^128 rounds up.
float RoundToSingle(long double value) {
    constexpr long double Limit = 0x1p128L - 0x1p103L;
    if (std::fabs(value) >= Limit)
        throw Failure(FailureText::Overflow);
    return static_cast<float>(value);
}

double RoundToDouble(long double value) {
    constexpr long double Limit = 0x1p1024L - 0x1p970L;
    if (std::fabs(value) >= Limit)
        throw Failure(FailureText::Overflow);
    return static_cast<double>(value);
}

// x^y for the positive exponents of the formulas; a negative base has no real
// result.
long double Power(long double base, long double exponent) {
    if (base < 0)
        throw Failure(FailureText::IllegalFunctionCall);
    return std::pow(base, exponent);
}

long double HeightAbove(float semiMajorAxis, long double factor, float earthRadiusMiles) {
    return static_cast<long double>(semiMajorAxis) * factor - earthRadiusMiles;
}

}  // namespace

double FieldNumber(std::string_view text) {
    // Blanks and tabs anywhere in a field are read as if they were not there.
    std::string packed;
    for (char c : text)
        if (c != ' ' && c != '\t')
            packed.push_back(c);
    NumberScan scan = ScanDecimalNumber(packed);
    if (!scan.isNumber)
        return 0;
    double value = scan.value;
    if (std::isinf(value))
        throw Failure(FailureText::Overflow);
    return value;
}

std::string EpochYearStartText(std::string_view epochYear) {
    bool twoDigits = epochYear.size() == 2 && IsDigit(epochYear[0]) && IsDigit(epochYear[1]);
    std::string century = twoDigits && epochYear < FirstYearOf1900s ? "20" : "19";
    return "01-01-" + century + std::string(epochYear);
}

int16_t EpochYearStartDayNumber(std::string_view epochYear) {
    return DateToDayNumber(EpochYearStartText(epochYear));
}

int16_t EpochDayNumber(std::string_view epochYear, std::string_view epochDay) {
    long double number = std::floor(static_cast<long double>(FieldNumber(epochDay))) +
                         EpochYearStartDayNumber(epochYear) - 1;
    if (!(number >= INT16_MIN && number <= INT16_MAX))
        throw Failure(FailureText::Overflow);
    return static_cast<int16_t>(number);
}

std::string EpochDate(std::string_view epochYear, std::string_view epochDay) {
    return DayNumberToDate(EpochDayNumber(epochYear, epochDay));
}

float OrbitPeriod(std::string_view meanMotion) {
    double revolutionsPerDay = FieldNumber(meanMotion);
    if (revolutionsPerDay == 0)
        throw Failure(FailureText::DivisionByZero);
    return RoundToSingle(One / revolutionsPerDay);
}

float SemiMajorAxis(float orbitPeriod, float earthGM) {
    long double t = Power(earthGM, Half);
    t = t * orbitPeriod;
    t = t * SecondsPerDay;
    t = t / TwoPi;
    t = Power(t, TwoThirds);  // feet
    return RoundToSingle(t / FeetPerMile);
}

double PerigeeHeight(float semiMajorAxis, std::string_view eccentricity, float earthRadiusMiles) {
    long double e = FieldNumber(eccentricity);
    return RoundToDouble(HeightAbove(semiMajorAxis, One - e, earthRadiusMiles));
}

double ApogeeHeight(float semiMajorAxis, std::string_view eccentricity, float earthRadiusMiles) {
    long double e = FieldNumber(eccentricity);
    return RoundToDouble(HeightAbove(semiMajorAxis, e + One, earthRadiusMiles));
}

float AgeOfData(std::string_view epochYear, std::string_view epochDay, std::string_view today) {
    int wholeDays = DateToDayNumber(today) - EpochYearStartDayNumber(epochYear);
    long double days = static_cast<long double>(wholeDays) - FieldNumber(epochDay) + One;
    return RoundToSingle(days);
}

ShownPeriod PeriodInUnits(float orbitPeriod) {
    if (orbitPeriod > DaysThreshold)
        return ShownPeriod{orbitPeriod, Days};
    long double hours = static_cast<long double>(orbitPeriod) * HoursPerDay;
    if (hours > HoursThreshold)
        return ShownPeriod{RoundToSingle(hours), Hours};
    return ShownPeriod{RoundToSingle(static_cast<long double>(orbitPeriod) * MinutesPerDay),
                       Minutes};
}

}  // namespace velmo
