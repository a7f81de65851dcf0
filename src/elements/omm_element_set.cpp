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

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "1998-067A": the year's last two digits, the launch number, the piece of 1 to 3
// letters padded to 3; another form leaves the launch fields blank.
void MakeLaunchTexts(std::string_view id, ElementSet& set) {
    constexpr size_t PieceStart = 8;
    constexpr size_t PieceLength = 3;
    set.LaunchYear.assign(2, ' ');
    set.LaunchNumber.assign(3, ' ');
    set.LaunchPiece.assign(PieceLength, ' ');
    while (!id.empty() && id.front() == ' ')
        id.remove_prefix(1);
    while (!id.empty() && id.back() == ' ')
        id.remove_suffix(1);
    if (id.size() <= PieceStart || id.size() > PieceStart + PieceLength || id[4] != '-')
        return;
    for (size_t i : {0, 1, 2, 3, 5, 6, 7}) {
        if (!IsDigit(id[i]))
            return;
    }
    std::string_view piece = id.substr(PieceStart);
    for (char c : piece) {
        if (c < 'A' || c > 'Z')
            return;
    }
    set.LaunchYear.assign(id.substr(2, 2));
    set.LaunchNumber.assign(id.substr(5, 3));
    set.LaunchPiece.assign(piece);
    set.LaunchPiece.append(PieceLength - piece.size(), ' ');
}

void MakeName(std::string_view name, std::string& text) {
    name = name.substr(0, NameLength);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    text.assign(name);
}

bool CatalogText(const DecimalView& number, std::string& text) {
    if (!WholeNumberTextInto(number, text))
        return false;
    if (text.size() < CatalogDigits)
        text.insert(0, CatalogDigits - text.size(), '0');
    return true;
}

bool RevolutionText(const DecimalView& number, std::string& text) {
    if (!WholeNumberTextInto(number, text))
        return false;
    if (text.size() > RevolutionColumns)
        text.erase(0, text.size() - RevolutionColumns);
    text.insert(0, RevolutionColumns - text.size(), ' ');
    return true;
}

bool EphemerisTypeText(const DecimalView& number, std::string& text) {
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
    bool (*form)(const DecimalView&, std::string&);
};

constexpr NumericField NumericFields[] = {
    {OmmField::NoradCatId, &ElementSet::CatalogNumber, CatalogText},
    {OmmField::MeanMotionDot, &ElementSet::MeanMotionFirstDerivative, FirstDerivativeText},
    {OmmField::MeanMotionDdot, &ElementSet::MeanMotionSecondDerivative, AssumedDecimalTextInto},
    {OmmField::Bstar, &ElementSet::BstarTerm, AssumedDecimalTextInto},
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
    OmmFieldTexts texts;
    for (size_t i = 0; i < OmmFieldCount; ++i)
        texts[i] = record.Values[i];
    return ElementSetFromOmm(texts, set);
}

bool ElementSetFromOmm(const OmmFieldTexts& texts, ElementSet& set) {
    auto text = [&texts](OmmField field) { return texts[static_cast<size_t>(field)]; };
    DecimalDigits number;
    for (const NumericField& numeric : NumericFields) {
        if (!number.Parse(text(numeric.field)) || !numeric.form(number.View(), set.*numeric.target))
            return false;
    }
    if (!TwoLineEpochInto(text(OmmField::Epoch), set.EpochYear, set.EpochDay))
        return false;
    if (set.EpochDay.size() > EpochDayColumns)
        set.EpochDay.resize(EpochDayColumns);
    MakeLaunchTexts(text(OmmField::ObjectId), set);
    MakeName(text(OmmField::ObjectName), set.SatelliteName);
    return true;
}

}  // namespace velmo
