#include "elements/omm_element_set.h"

#include "elements/decimal_text.h"
#include "elements/omm_epoch.h"

namespace velmo {

namespace {

constexpr size_t NameLength = 24;
constexpr size_t CatalogDigits = 5;
constexpr size_t RevolutionColumns = 5;
constexpr size_t EpochDayColumns = 11;
constexpr size_t AngleColumns = 8;
constexpr int AngleDecimals = 4;
constexpr size_t MeanMotionColumns = 11;
constexpr int MeanMotionDecimals = 8;
constexpr int EccentricityDecimals = 7;
constexpr int DerivativeDecimals = 8;

struct LaunchTexts {
    std::string Year = "  ";
    std::string Number = "   ";
    std::string Piece = "   ";
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "1998-067A": the year's last two digits, the launch number, the piece of 1 to 3
// letters padded to 3; another form leaves the launch fields blank.
LaunchTexts LaunchTextsOf(std::string_view id) {
    constexpr size_t PieceStart = 8;
    constexpr size_t PieceLength = 3;
    LaunchTexts texts;
    while (!id.empty() && id.front() == ' ')
        id.remove_prefix(1);
    while (!id.empty() && id.back() == ' ')
        id.remove_suffix(1);
    if (id.size() <= PieceStart || id.size() > PieceStart + PieceLength || id[4] != '-')
        return texts;
    for (size_t i : {0, 1, 2, 3, 5, 6, 7}) {
        if (!IsDigit(id[i]))
            return texts;
    }
    std::string_view piece = id.substr(PieceStart);
    for (char c : piece) {
        if (c < 'A' || c > 'Z')
            return texts;
    }
    texts.Year = std::string(id.substr(2, 2));
    texts.Number = std::string(id.substr(5, 3));
    texts.Piece = std::string(piece);
    texts.Piece.append(PieceLength - piece.size(), ' ');
    return texts;
}

std::string NameOf(std::string_view name) {
    name = name.substr(0, NameLength);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    return std::string(name);
}

std::optional<DecimalNumber> NumberOf(const OmmRecord& record, OmmField field) {
    return ParseDecimal(record[field]);
}

std::optional<std::string> CatalogText(const DecimalNumber& number) {
    std::optional<std::string> digits = WholeNumberText(number);
    if (digits && digits->size() < CatalogDigits)
        digits->insert(0, CatalogDigits - digits->size(), '0');
    return digits;
}

std::optional<std::string> RevolutionText(const DecimalNumber& number) {
    std::optional<std::string> digits = WholeNumberText(number);
    if (!digits)
        return std::nullopt;
    if (digits->size() > RevolutionColumns)
        digits->erase(0, digits->size() - RevolutionColumns);
    digits->insert(0, RevolutionColumns - digits->size(), ' ');
    return digits;
}

std::optional<std::string> EphemerisTypeText(const DecimalNumber& number) {
    std::optional<std::string> digits = WholeNumberText(number);
    if (!digits || digits->size() != 1)
        return std::nullopt;
    return digits;
}

std::optional<std::string> AngleText(const DecimalNumber& number) {
    return FixedPointText(number, AngleDecimals, AngleColumns);
}

std::optional<std::string> MeanMotionText(const DecimalNumber& number) {
    return FixedPointText(number, MeanMotionDecimals, MeanMotionColumns);
}

std::optional<std::string> EccentricityText(const DecimalNumber& number) {
    return FractionText(number, EccentricityDecimals);
}

std::optional<std::string> FirstDerivativeText(const DecimalNumber& number) {
    return SignedFractionText(number, DerivativeDecimals);
}

// A numeric field of the record, its two-line text made by `form`.
struct NumericField {
    OmmField field;
    std::string ElementSet::*target;
    std::optional<std::string> (*form)(const DecimalNumber&);
};

constexpr NumericField NumericFields[] = {
    {OmmField::NoradCatId, &ElementSet::CatalogNumber, CatalogText},
    {OmmField::MeanMotionDot, &ElementSet::MeanMotionFirstDerivative, FirstDerivativeText},
    {OmmField::MeanMotionDdot, &ElementSet::MeanMotionSecondDerivative, AssumedDecimalText},
    {OmmField::Bstar, &ElementSet::BstarTerm, AssumedDecimalText},
    {OmmField::EphemerisType, &ElementSet::EphemerisType, EphemerisTypeText},
    {OmmField::Inclination, &ElementSet::Inclination, AngleText},
    {OmmField::RaOfAscNode, &ElementSet::RightAscension, AngleText},
    {OmmField::Eccentricity, &ElementSet::Eccentricity, EccentricityText},
    {OmmField::ArgOfPericenter, &ElementSet::ArgumentOfPerigee, AngleText},
    {OmmField::MeanAnomaly, &ElementSet::MeanAnomaly, AngleText},
    {OmmField::MeanMotion, &ElementSet::MeanMotion, MeanMotionText},
    {OmmField::RevAtEpoch, &ElementSet::RevolutionNumber, RevolutionText},
};

}  // namespace

bool ElementSetFromOmm(const OmmRecord& record, ElementSet& set) {
    for (const NumericField& numeric : NumericFields) {
        std::optional<DecimalNumber> number = NumberOf(record, numeric.field);
        if (!number)
            return false;
        std::optional<std::string> text = numeric.form(*number);
        if (!text)
            return false;
        set.*numeric.target = std::move(*text);
    }
    std::optional<TwoLineEpoch> epoch = TwoLineEpochOf(record[OmmField::Epoch]);
    if (!epoch)
        return false;
    set.EpochYear = std::move(epoch->Year);
    set.EpochDay = epoch->Day.substr(0, EpochDayColumns);
    LaunchTexts launch = LaunchTextsOf(record[OmmField::ObjectId]);
    set.LaunchYear = std::move(launch.Year);
    set.LaunchNumber = std::move(launch.Number);
    set.LaunchPiece = std::move(launch.Piece);
    set.SatelliteName = NameOf(record[OmmField::ObjectName]);
    return true;
}

}  // namespace velmo
