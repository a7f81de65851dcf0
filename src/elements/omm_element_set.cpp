/*
 * Turns the field texts of one OMM record into the column texts of a two-line element set, or says
 * which field stopped it. ElementSetOrReason does the work: it converts the epoch first, then runs
 * two tables of numeric fields, each row pairing a field with the member it fills and the function
 * that writes its text. Each numeric value passes through one reused ParsedDecimal, whose view the
 * row's function turns into text. The launch fields and the name come last and cannot fail.
 * Nothing is rolled back on a fault, so a set is usable only after an empty answer.
 */
#include "elements/omm_element_set.h"

#include <algorithm>
#include <cstring>

#include "elements/decimal_text.h"
#include "elements/omm_epoch.h"
#include "elements/set_lines.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

// A least width, not a limit: CatalogText lets longer numbers keep all their digits, while
// RevolutionColumns is an exact width.
constexpr size_t CatalogDigits = 5;
constexpr size_t RevolutionColumns = 5;
constexpr size_t EpochDayColumns = 11;
// Three digits, the point and four decimals fill the 8 columns; mean motion's 11 are two digits,
// the point and eight decimals.
constexpr size_t AngleColumns = 8;
constexpr int AngleDecimals = 4;
constexpr size_t MeanMotionColumns = 11;
constexpr int MeanMotionDecimals = 8;
constexpr int EccentricityDecimals = 7;
constexpr int DerivativeDecimals = 8;

// "1998-067A": the year's last two digits, the launch number, the piece of 1 to 3
// letters padded to 3; another form leaves the launch fields blank.
void MakeLaunchTexts(std::string_view id, ElementSet& set) {
    constexpr size_t PieceStart = 8;
    constexpr size_t PieceLength = 3;
    auto blank = [&set] {
        set.LaunchYear.assign(2, ' ');
        set.LaunchNumber.assign(3, ' ');
        set.LaunchPiece.assign(PieceLength, ' ');
    };
    id = Trim(id, Spaces);
    // The size is tested first, so id[4] and the digit positions up to 7 exist. With blanks
    // trimmed, 9 to 11 characters leave a piece of 1 to 3.
    if (id.size() <= PieceStart || id.size() > PieceStart + PieceLength || id[4] != '-')
        return blank();
    for (size_t i : {0, 1, 2, 3, 5, 6, 7}) {
        if (!IsDigit(id[i]))
            return blank();
    }
    std::string_view piece = id.substr(PieceStart);
    for (char c : piece) {
        if (c < 'A' || c > 'Z')
            return blank();
    }
    set.LaunchYear.assign(id.substr(2, 2));
    set.LaunchNumber.assign(id.substr(5, 3));
    set.LaunchPiece.assign(PieceLength, ' ');
    // Overwrites the start of the blanks, so piece "A" becomes "A" and two blanks.
    set.LaunchPiece.replace(0, piece.size(), piece);
}

void MakeName(std::string_view name, std::string& text) {
    // Cut before trimming, as the cut itself can leave blanks at the end. A missing name gives an
    // empty text.
    text.assign(TrimEnd(name.substr(0, SetNameWidth), Spaces));
}

// The digits of a whole number of 0 or more, as WholeNumberTextInto takes them;
// false for any other number.
bool WholeDigits(const DecimalView& number, size_t& digits) {
    // Keeps the digit count within the 32 bytes of RevolutionText's buffer.
    constexpr int WholeDigitLimit = 18;
    // A view without digits is zero, written as one "0"; its sign is not looked at.
    if (number.Digits.empty()) {
        digits = 1;
        return true;
    }
    // Point counts the digits before the decimal point, so a point inside or before the digits
    // means a fraction. Digits "12" with point 4 is 1200 and passes with 4 digits; with point 1 it
    // is 1.2 and fails. The cast keeps the comparison signed.
    if (number.Negative || number.Point < static_cast<int>(number.Digits.size()) ||
        number.Point > WholeDigitLimit)
        return false;
    digits = static_cast<size_t>(number.Point);
    return true;
}

// The whole number's digits written at `out`, which has room for `digits` of them.
void PutWholeDigits(const DecimalView& number, size_t digits, char* out) {
    // The zeros stay wherever the view holds fewer digits than the number has: "12" with point 4
    // becomes "1200". `digits` must come from WholeDigits, which makes it no smaller than the
    // view's digit count.
    std::memset(out, '0', digits);
    if (!number.Digits.empty())
        std::memcpy(out, number.Digits.data(), number.Digits.size());
}

// At least five digits, zeros before fewer.
bool CatalogText(const DecimalView& number, std::string& text) {
    size_t digits = 0;
    if (!WholeDigits(number, digits))
        return false;
    const size_t width = std::max(digits, CatalogDigits);
    text.assign(width, '0');
    // Written at the right end: 900 has 3 digits, so it starts at offset 2 and gives "00900". A
    // six-digit number starts at offset 0.
    PutWholeDigits(number, digits, text.data() + (width - digits));
    return true;
}

// The last five digits, blanks before fewer.
bool RevolutionText(const DecimalView& number, std::string& text) {
    size_t digits = 0;
    if (!WholeDigits(number, digits))
        return false;
    char whole[32];
    PutWholeDigits(number, digits, whole);
    // 123456 keeps its last 5 digits, "23456"; 7 keeps one, after four blanks. High digits are
    // dropped without a fault.
    const size_t kept = std::min(digits, RevolutionColumns);
    text.assign(RevolutionColumns, ' ');
    std::memcpy(text.data() + (RevolutionColumns - kept), whole + (digits - kept), kept);
    return true;
}

bool EphemerisTypeText(const DecimalView& number, std::string& text) {
    // Only 0 to 9 pass. A longer number has already been written to `text` when this answers
    // false.
    return WholeNumberTextInto(number, text) && text.size() == 1;
}

bool AngleText(const DecimalView& number, std::string& text) {
    return FixedPointTextInto(number, AngleDecimals, AngleColumns, text);
}

bool MeanMotionText(const DecimalView& number, std::string& text) {
    return FixedPointTextInto(number, MeanMotionDecimals, MeanMotionColumns, text);
}

bool EccentricityText(const DecimalView& number, std::string& text) {
    return FractionTextInto(number, EccentricityDecimals, text);
}

bool FirstDerivativeText(const DecimalView& number, std::string& text) {
    return SignedFractionTextInto(number, DerivativeDecimals, text);
}

// A numeric field of the record, its two-line text written by `form`.
struct NumericField {
    OmmField field;
    std::string ElementSet::*target;
    // False means the number does not fit the field, which is reported as OutOfRange; the target
    // may have changed by then.
    bool (*form)(const DecimalView&, std::string&);
};

// The fields every set needs, in the order a record's fault is looked for; the
// epoch comes before them.
constexpr NumericField RequiredFields[] = {
    {OmmField::MeanMotion, &ElementSet::MeanMotion, MeanMotionText},
    {OmmField::Eccentricity, &ElementSet::Eccentricity, EccentricityText},
    {OmmField::Inclination, &ElementSet::Inclination, AngleText},
    {OmmField::RaOfAscNode, &ElementSet::RightAscension, AngleText},
    {OmmField::ArgOfPericenter, &ElementSet::ArgumentOfPerigee, AngleText},
    {OmmField::MeanAnomaly, &ElementSet::MeanAnomaly, AngleText},
    {OmmField::NoradCatId, &ElementSet::CatalogNumber, CatalogText},
    {OmmField::Bstar, &ElementSet::BstarTerm, AssumedDecimalTextInto},
    {OmmField::MeanMotionDot, &ElementSet::MeanMotionFirstDerivative, FirstDerivativeText},
    {OmmField::MeanMotionDdot, &ElementSet::MeanMotionSecondDerivative, AssumedDecimalTextInto},
};

// Fields that the OMM standard lets a record leave out, with the two-line text
// their default gives: ephemeris type 0, revolution 0.
struct OptionalField {
    NumericField numeric;
    // Assigned as it stands, without `form`, so it must already have the field's full width.
    std::string_view absent;
};

constexpr OptionalField OptionalFields[] = {
    {{OmmField::EphemerisType, &ElementSet::EphemerisType, EphemerisTypeText}, "0"},
    {{OmmField::RevAtEpoch, &ElementSet::RevolutionNumber, RevolutionText}, "    0"},
};

}  // namespace

std::string PassOverReason(const OmmPassOver& why) {
    std::string name(OmmFieldName(why.field));
    switch (why.fault) {
        case OmmFieldFault::Missing:
            return "no " + name;
        case OmmFieldFault::NoNumber:
            // TwoLineEpochInto's one false covers malformed and impossible dates alike, so hour 24
            // also reads "not a date" and the epoch is never reported out of range.
            return name + (why.field == OmmField::Epoch ? " not a date" : " not a number");
        case OmmFieldFault::OutOfRange:
            break;
    }
    return name + " out of range";
}

std::optional<OmmPassOver> ElementSetOrReason(const OmmFieldTexts& texts, ElementSet& set) {
    // The texts are indexed by the enum's value, so their order must follow OmmField.
    auto text = [&texts](OmmField field) { return texts[static_cast<size_t>(field)]; };
    std::string_view epoch = text(OmmField::Epoch);
    if (epoch.empty())
        return OmmPassOver{OmmField::Epoch, OmmFieldFault::Missing};
    if (!TwoLineEpochInto(epoch, set.EpochYear, set.EpochDay))
        return OmmPassOver{OmmField::Epoch, OmmFieldFault::NoNumber};
    if (set.EpochDay.size() > EpochDayColumns)
        set.EpochDay.resize(EpochDayColumns);
    // The faults are told apart only once a field fails, so a good record costs what
    // its parsing costs.
    ParsedDecimal number;
    for (const NumericField& numeric : RequiredFields) {
        std::string_view value = text(numeric.field);
        // A missing value is found by its failed parse, and only then told from a malformed one.
        if (!number.Parse(value))
            return OmmPassOver{numeric.field,
                               value.empty() ? OmmFieldFault::Missing : OmmFieldFault::NoNumber};
        if (!numeric.form(number.View(), set.*numeric.target))
            return OmmPassOver{numeric.field, OmmFieldFault::OutOfRange};
    }
    for (const OptionalField& optional : OptionalFields) {
        const NumericField& numeric = optional.numeric;
        std::string_view value = text(numeric.field);
        // Empty is tested before parsing here, since it selects the default instead of a fault.
        if (value.empty())
            (set.*numeric.target).assign(optional.absent);
        else if (!number.Parse(value))
            return OmmPassOver{numeric.field, OmmFieldFault::NoNumber};
        else if (!numeric.form(number.View(), set.*numeric.target))
            return OmmPassOver{numeric.field, OmmFieldFault::OutOfRange};
    }
    // Reached only when every number was accepted; after an earlier return these members still
    // hold what a reused `set` had before.
    MakeLaunchTexts(text(OmmField::ObjectId), set);
    MakeName(text(OmmField::ObjectName), set.SatelliteName);
    return std::nullopt;
}

bool ElementSetFromOmm(const OmmFieldTexts& texts, ElementSet& set) {
    // An empty optional is success, hence the negation.
    return !ElementSetOrReason(texts, set);
}

bool ElementSetFromOmm(const OmmRecord& record, ElementSet& set) {
    return !ElementSetOrReason(TextsOf(record), set);
}

OmmFieldTexts TextsOf(const OmmRecord& record) {
    OmmFieldTexts texts;
    // The texts refer to the record's own storage, so the record must outlive them and keep its
    // values unchanged.
    for (size_t i = 0; i < OmmFieldCount; ++i)
        texts[i] = record.Values[i];
    return texts;
}

}  // namespace velmo
