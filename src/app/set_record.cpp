/*
 * Turns an element set's text fields into typed values for a listing. MakeSetRecord gathers them:
 * element fields are parsed straight from their text, while age, period and heights are computed,
 * formatted as the report prints them and read back, so both show the same numbers. A field that
 * cannot be read becomes an empty value instead of failing the record.
 */
#include "app/set_record.h"

#include <charconv>
#include <string>

#include "channels/number_format.h"
#include "elements/catalog_number.h"
#include "elements/check_digit.h"
#include "elements/element_lines.h"
#include "elements/epoch_time.h"
#include "elements/orbit_constants.h"
#include "elements/orbit_quantities.h"
#include "elements/set_finder.h"
#include "platform/failure.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

// The report's templates without the unit after them.
constexpr std::string_view HeightTemplate = "######,.";
constexpr std::string_view AgeTemplate = "###.#";
constexpr long double MinutesPerDay = 1440;
constexpr double KilometresPerMile = 1.609344;
constexpr int FirstCenturyYear = 57;  // two-digit years from here on are the 1900s

// Fields are padded with spaces alone, so a tab makes a field no number.
std::string_view TrimmedBlanks(std::string_view text) {
    return Trim(text, Spaces);
}

// Refuses empty text explicitly, so callers can rely on at least one digit.
bool SomeDigitsOnly(std::string_view text) {
    return !text.empty() && AllDigits(text);
}

// The whole text read as a number, nothing else around it.
std::optional<double> WholeNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading must also reach the end of the text: "12x" stops at the x and gives nothing, as does
    // a number out of a double's range.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

RecordValue Value(std::optional<double> number) {
    if (!number)
        return std::monostate{};
    return *number;
}

RecordValue Value(std::optional<std::string> text) {
    if (!text)
        return std::monostate{};
    return std::move(*text);
}

// Eighteen digits always fit a long long, so the conversion below needs no error check. A sign or
// an inner space gives none; leading zeros are dropped, "012" being 12.
RecordValue WholeValue(std::string_view field) {
    std::string_view digits = TrimmedBlanks(field);
    if (!SomeDigitsOnly(digits) || digits.size() > 18)
        return std::monostate{};
    long long value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

RecordValue CatalogValue(std::string_view field) {
    if (std::optional<long> number = CatalogNumberValue(field))
        return static_cast<long long>(*number);
    return std::monostate{};
}

RecordValue ClassificationValue(const FoundSet* lines) {
    if (lines == nullptr)
        return std::monostate{};
    // The classification stands in column 8 of line one, counting from 1, right after the catalog
    // number, as the U in "1 25544U".
    std::string letter = CutField(lines->lineOne, 8, 1);
    if (TrimmedBlanks(letter).empty())
        return std::monostate{};
    return letter;
}

// The derived values, each as the report writes it; none where it cannot compute it.
struct Derived {
    // Each starts as monostate, the variant's first alternative, so a value never assigned reads
    // as none.
    RecordValue age, period, perigeeMiles, apogeeMiles, perigeeKm, apogeeKm;
};

Derived DerivedValues(const ElementSet& set, std::string_view today) {
    Derived derived;
    // Kept outside the try: ShownAgeOfData handles its own failure, so a bad epoch leaves the
    // period and heights alone, and a bad mean motion leaves the age.
    derived.age = Value(ShownAgeOfData(set, today));
    try {
        const float period = OrbitPeriod(set.MeanMotion);
        // The period is in days, so 0.0625 becomes 90 minutes. The product is formed in long
        // double and rounded to float once.
        const float minutes = static_cast<float>(static_cast<long double>(period) * MinutesPerDay);
        derived.period = Value(ShownNumberValue(SinglePrintItem(minutes)));
        const float axis = SemiMajorAxis(period, EarthConstants.earthGM);
        const double perigee =
            PerigeeHeight(axis, set.Eccentricity, EarthConstants.earthRadiusMiles);
        const double apogee = ApogeeHeight(axis, set.Eccentricity, EarthConstants.earthRadiusMiles);
        // Formats a height and reads the text back, so the record holds the rounded number the
        // report shows.
        auto shown = [](double height) {
            return Value(ShownNumberValue(FormatField(HeightTemplate, height, Precision::Double)));
        };
        derived.perigeeMiles = shown(perigee);
        derived.apogeeMiles = shown(apogee);
        // Kilometres come from the unrounded miles: 265.4 miles gives 427, where the shown 265
        // would give 426.
        derived.perigeeKm = shown(perigee * KilometresPerMile);
        derived.apogeeKm = shown(apogee * KilometresPerMile);
    } catch (const Failure&) {
        // The period and heights, all or none: each depends on the period.
        derived.period = derived.perigeeMiles = derived.apogeeMiles = std::monostate{};
        derived.perigeeKm = derived.apogeeKm = std::monostate{};
    }
    return derived;
}

}  // namespace

std::optional<double> ShownAgeOfData(const ElementSet& set, std::string_view today) {
    try {
        return ShownNumberValue(FormatField(
            AgeTemplate, AgeOfData(set.EpochYear, set.EpochDay, today), Precision::Single));
    } catch (const Failure&) {
        return std::nullopt;
    }
}

std::optional<double> DecimalFieldValue(std::string_view text) {
    text = TrimmedBlanks(text);
    bool negative = false;
    // The sign is taken off by hand because from_chars accepts no leading plus. A second sign then
    // fails the character test below.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Digits and one point, at least one digit: what from_chars takes beyond that
    // (an exponent, "inf") is no field text.
    size_t points = 0;
    size_t digits = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return std::nullopt;
    }
    // Refuses a lone "." and texts such as "1.2.3".
    if (digits == 0 || points > 1)
        return std::nullopt;
    std::optional<double> magnitude = WholeNumber(text);
    if (magnitude && negative)
        *magnitude = -*magnitude;
    return magnitude;
}

// Rewrites the field as ordinary exponent text and parses that: "-11606-4" becomes "-0.11606e-4".
std::optional<double> AssumedDecimalValue(std::string_view text) {
    text = TrimmedBlanks(text);
    std::string number;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (text.front() == '-')
            number += '-';
        text.remove_prefix(1);
    }
    // The leading sign is already gone, so the first sign found belongs to the exponent. A space
    // there counts as plus: "12345 3" is read as 0.12345e3.
    const size_t exponentSign = text.find_first_of("+- ");
    if (exponentSign == std::string_view::npos)
        return std::nullopt;
    std::string_view mantissa = text.substr(0, exponentSign);
    std::string_view exponent = text.substr(exponentSign + 1);
    if (!SomeDigitsOnly(mantissa) || !SomeDigitsOnly(exponent))
        return std::nullopt;
    number += "0.";
    number += mantissa;
    number += 'e';
    if (text[exponentSign] == '-')
        number += '-';
    number += exponent;
    return WholeNumber(number);
}

std::optional<double> ShownNumberValue(std::string_view text) {
    std::string number;
    for (char c : text) {
        // from_chars knows only E as exponent mark, so the D of a double-precision number is
        // replaced: "1.5D+07" is read as 1.5E+07.
        if (c == 'D')
            number += 'E';
        else if (c != ',' && c != '%' && c != ' ')
            number += c;
    }
    // from_chars would refuse a leading plus.
    if (!number.empty() && number.front() == '+')
        number.erase(0, 1);
    if (number.empty())
        return std::nullopt;
    return WholeNumber(number);
}

std::optional<std::string> InternationalDesignator(const ElementSet& set) {
    std::string_view year = TrimmedBlanks(set.LaunchYear);
    std::string_view number = TrimmedBlanks(set.LaunchNumber);
    std::string_view piece = TrimmedBlanks(set.LaunchPiece);
    // These tests must come before the arithmetic below, which indexes two characters of the year
    // and takes them for digits.
    if (year.size() != 2 || !SomeDigitsOnly(year) || number.size() != 3 ||
        !SomeDigitsOnly(number) || piece.empty())
        return std::nullopt;
    for (char c : piece)
        if (c < 'A' || c > 'Z')
            return std::nullopt;
    const int twoDigits = (year[0] - '0') * 10 + (year[1] - '0');
    // "57" gives 1957 and "56" gives 2056. The launch number is kept as text so that its leading
    // zeros survive.
    const int fullYear = twoDigits >= FirstCenturyYear ? 1900 + twoDigits : 2000 + twoDigits;
    return std::to_string(fullYear) + "-" + std::string(number) + std::string(piece);
}

// Nothing means there were no lines to check, which is distinct from false, a failed check.
std::optional<bool> CheckDigitsPass(const FoundSet* lines) {
    if (lines == nullptr)
        return std::nullopt;
    return CheckElementLine(lines->lineOne).Passes() && CheckElementLine(lines->lineTwo).Passes();
}

// The values must stand in the order of RecordFieldNames. The compiler does not notice two swapped
// entries, and one left out at the end would silently become none.
SetRecord MakeSetRecord(const ElementSet& set, const FoundSet* lines, std::string_view today) {
    Derived derived = DerivedValues(set, today);
    // Turned into a RecordValue directly at the end of the list, since Value would convert the
    // truth to a decimal number.
    std::optional<bool> checked = CheckDigitsPass(lines);
    return SetRecord{
        set.SatelliteName,
        CatalogValue(set.CatalogNumber),
        ClassificationValue(lines),
        Value(InternationalDesignator(set)),
        WholeValue(set.EpochYear),
        Value(DecimalFieldValue(set.EpochDay)),
        Value(DecimalFieldValue(set.Inclination)),
        Value(DecimalFieldValue(set.RightAscension)),
        Value(DecimalFieldValue(set.Eccentricity)),
        Value(DecimalFieldValue(set.ArgumentOfPerigee)),
        Value(DecimalFieldValue(set.MeanAnomaly)),
        Value(DecimalFieldValue(set.MeanMotion)),
        Value(DecimalFieldValue(set.MeanMotionFirstDerivative)),
        Value(AssumedDecimalValue(set.MeanMotionSecondDerivative)),
        Value(AssumedDecimalValue(set.BstarTerm)),
        WholeValue(set.RevolutionNumber),
        WholeValue(set.EphemerisType),
        Value(EpochIsoText(set.EpochYear, set.EpochDay)),
        derived.age,
        derived.period,
        derived.perigeeMiles,
        derived.apogeeMiles,
        derived.perigeeKm,
        derived.apogeeKm,
        checked ? RecordValue{*checked} : RecordValue{},
    };
}

}  // namespace velmo
