#include "elements/orbit_quantities.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "elements/day_numbers.h"
#include "elements/orbit_constants.h"
#include "platform/failure.h"
#include "platform/text_rules.h"
#include "screen/number_rule.h"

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

// Rounds to the nearest single-precision value; a value that rounds beyond the
// largest one overflows. Halfway between FLT_MAX and 2^128 rounds up.
float RoundToSingle(long double value) {
    constexpr long double Limit = 0x1p128L - 0x1p103L;
    if (std::fabs(value) >= Limit)
        throw Failure(FailureKind::Overflow);
    return static_cast<float>(value);
}

double RoundToDouble(long double value) {
    constexpr long double Limit = 0x1p1024L - 0x1p970L;
    if (std::fabs(value) >= Limit)
        throw Failure(FailureKind::Overflow);
    return static_cast<double>(value);
}

// x^y for the positive exponents of the formulas; a negative base has no real
// result.
long double Power(long double base, long double exponent) {
    if (base < 0)
        throw Failure(FailureKind::IllegalFunctionCall);
    return std::pow(base, exponent);
}

long double HeightAbove(float semiMajorAxis, long double factor, float earthRadiusMiles) {
    return static_cast<long double>(semiMajorAxis) * factor - earthRadiusMiles;
}

// The value of a text that is only a sign, digits and a point, with at most 15
// digits: the digits as a whole number are exact in double precision, and so is the
// power of ten, so their one correctly rounded quotient is the decimal value, as the
// general reading gives it. nullopt for any other text.
std::optional<double> PlainDecimalValue(std::string_view text) {
    constexpr int MostDigits = 15;
    constexpr double PowersOfTen[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t digits = 0;
    int count = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (IsDigit(c) && count < MostDigits) {
            digits = digits * 10 + (c - '0');
            ++count;
            fractionDigits += point;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0)
        return std::nullopt;
    double value = static_cast<double>(digits) / PowersOfTen[fractionDigits];
    return negative ? -value : value;
}

}  // namespace

double FieldNumber(std::string_view text) {
    // Blanks and tabs anywhere in a field are read as if they were not there. Fields
    // are short, so they are packed on the stack.
    constexpr size_t ShortField = 64;
    char shortPacked[ShortField];
    std::string longPacked;
    char* packed = shortPacked;
    if (text.size() > ShortField) {
        longPacked.resize(text.size());
        packed = longPacked.data();
    }
    size_t size = 0;
    for (char c : text)
        if (c != ' ' && c != '\t')
            packed[size++] = c;
    if (std::optional<double> plain = PlainDecimalValue(std::string_view(packed, size)))
        return *plain;
    NumberScan scan = ScanDecimalNumber(std::string_view(packed, size));
    if (!scan.isNumber)
        return 0;
    double value = scan.value;
    if (std::isinf(value))
        throw Failure(FailureKind::Overflow);
    return value;
}

std::string EpochYearStartText(std::string_view epochYear) {
    bool twoDigits = epochYear.size() == 2 && IsDigit(epochYear[0]) && IsDigit(epochYear[1]);
    std::string century = twoDigits && epochYear < FirstYearOf1900s ? "20" : "19";
    return "01-01-" + century + std::string(epochYear);
}

namespace {

// The start days of the two-digit years "00" to "99", the common case, as a table made
// on first use and never changed.
const std::array<int16_t, 100>& TwoDigitYearStarts() {
    static const std::array<int16_t, 100> starts = [] {
        std::array<int16_t, 100> table{};
        for (size_t year = 0; year < table.size(); ++year) {
            const char digits[] = {static_cast<char>('0' + year / 10),
                                   static_cast<char>('0' + year % 10)};
            table[year] = DateToDayNumber(EpochYearStartText(std::string_view(digits, 2)));
        }
        return table;
    }();
    return starts;
}

}  // namespace

int16_t EpochYearStartDayNumber(std::string_view epochYear) {
    if (epochYear.size() == 2 && IsDigit(epochYear[0]) && IsDigit(epochYear[1]))
        return TwoDigitYearStarts()[static_cast<size_t>((epochYear[0] - '0') * 10 + epochYear[1] -
                                                        '0')];
    return DateToDayNumber(EpochYearStartText(epochYear));
}

int16_t EpochDayNumber(std::string_view epochYear, std::string_view epochDay) {
    return EpochDayNumber(epochYear, FieldNumber(epochDay));
}

int16_t EpochDayNumber(std::string_view epochYear, double epochDay) {
    long double number =
        std::floor(static_cast<long double>(epochDay)) + EpochYearStartDayNumber(epochYear) - 1;
    if (!(number >= INT16_MIN && number <= INT16_MAX))
        throw Failure(FailureKind::Overflow);
    return static_cast<int16_t>(number);
}

std::string EpochDate(std::string_view epochYear, std::string_view epochDay) {
    return DayNumberToDate(EpochDayNumber(epochYear, epochDay));
}

float OrbitPeriod(std::string_view meanMotion) {
    return OrbitPeriod(FieldNumber(meanMotion));
}

float OrbitPeriod(double revolutionsPerDay) {
    if (revolutionsPerDay == 0)
        throw Failure(FailureKind::DivisionByZero);
    return RoundToSingle(One / revolutionsPerDay);
}

float SemiMajorAxisInExtendedPrecision(float orbitPeriod, float earthGM) {
    long double t = Power(earthGM, Half);
    t = t * orbitPeriod;
    t = t * SecondsPerDay;
    t = t / TwoPi;
    t = Power(t, TwoThirds);  // feet
    return RoundToSingle(t / FeetPerMile);
}

// The same steps in double precision, with the square root of GM taken once.
//
// Why the result is the one of the extended-precision steps: the two ways start
// from the same period and differ only in rounding. The double-precision square
// root, the three products and quotients, the power and the division by 5280 are
// each within 2^-52 of the exact operation on their inputs (glibc's pow is within
// one unit in the last place), the extended-precision ones within 2^-63; the
// power of 2/3 shrinks a relative difference of its base. So the two results before
// the final rounding lie within 8 x 2^-52 = 2^-49 of each other, relatively. When
// the double result is farther than 2^-40 of itself from every point halfway between
// two neighbouring single-precision values, both round to the same one; only when
// it is closer (about one period in a million) are the extended-precision steps
// taken instead. Tests compare the two over every period of the public bulletins
// and over every single-precision period in the ranges the runs meet.
float SemiMajorAxis(float orbitPeriod, float earthGM) {
    // The Earth's, which every run uses, is a constant worked out on first use.
    static const double rootOfEarthGM = static_cast<double>(Power(EarthConstants.earthGM, Half));
    const double root = earthGM == EarthConstants.earthGM
                            ? rootOfEarthGM
                            : static_cast<double>(Power(earthGM, Half));
    double t = root * orbitPeriod;
    t = t * SecondsPerDay;
    t = t / TwoPi;
    if (!(t > 0))  // a negative period fails, zero is zero, as in the long way
        return SemiMajorAxisInExtendedPrecision(orbitPeriod, earthGM);
    double miles = std::pow(t, static_cast<double>(TwoThirds)) / FeetPerMile;
    float rounded = static_cast<float>(miles);
    if (!std::isfinite(rounded) || rounded == 0)
        return SemiMajorAxisInExtendedPrecision(orbitPeriod, earthGM);
    double below = (static_cast<double>(rounded) + std::nextafter(rounded, 0.0f)) / 2;
    double above = (static_cast<double>(rounded) + std::nextafter(rounded, HUGE_VALF)) / 2;
    double margin = miles * 0x1p-40;
    if (miles - below <= margin || above - miles <= margin)
        return SemiMajorAxisInExtendedPrecision(orbitPeriod, earthGM);
    return rounded;
}

double PerigeeHeight(float semiMajorAxis, std::string_view eccentricity, float earthRadiusMiles) {
    return PerigeeHeight(semiMajorAxis, FieldNumber(eccentricity), earthRadiusMiles);
}

double ApogeeHeight(float semiMajorAxis, std::string_view eccentricity, float earthRadiusMiles) {
    return ApogeeHeight(semiMajorAxis, FieldNumber(eccentricity), earthRadiusMiles);
}

double PerigeeHeight(float semiMajorAxis, double eccentricity, float earthRadiusMiles) {
    long double e = eccentricity;
    return RoundToDouble(HeightAbove(semiMajorAxis, One - e, earthRadiusMiles));
}

double ApogeeHeight(float semiMajorAxis, double eccentricity, float earthRadiusMiles) {
    long double e = eccentricity;
    return RoundToDouble(HeightAbove(semiMajorAxis, e + One, earthRadiusMiles));
}

float AgeOfData(std::string_view epochYear, std::string_view epochDay, std::string_view today) {
    return AgeOfData(EpochYearStartDayNumber(epochYear), FieldNumber(epochDay),
                     DateToDayNumber(today));
}

float AgeOfData(int16_t epochYearStart, double epochDay, int16_t today) {
    int wholeDays = today - epochYearStart;
    long double days = static_cast<long double>(wholeDays) - epochDay + One;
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
