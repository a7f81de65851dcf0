#include "elements/element_lines.h"

namespace velmo {

namespace {

// One field of an element line: where it stands and the text put before it.
struct FieldCut {
    std::string ElementSet::*field;
    size_t start;  // 1-based column
    size_t length;
    std::string_view lead;
};

constexpr FieldCut LineOneCuts[] = {
    {&ElementSet::CatalogNumber, 3, 5, ""},
    {&ElementSet::LaunchYear, 10, 2, ""},
    {&ElementSet::LaunchNumber, 12, 3, ""},
    {&ElementSet::LaunchPiece, 15, 3, ""},
    {&ElementSet::EpochYear, 19, 2, ""},
    // Column 32, the epoch's last fraction digit, is left out.
    {&ElementSet::EpochDay, 21, 11, ""},
    {&ElementSet::MeanMotionFirstDerivative, 34, 10, ""},
    {&ElementSet::MeanMotionSecondDerivative, 45, 8, ""},
    {&ElementSet::BstarTerm, 54, 8, ""},
    {&ElementSet::EphemerisType, 63, 1, ""},
};

constexpr FieldCut LineTwoCuts[] = {
    {&ElementSet::Inclination, 9, 8, ""},
    {&ElementSet::RightAscension, 18, 8, ""},
    // The bulletin leaves the eccentricity's decimal point out.
    {&ElementSet::Eccentricity, 27, 7, "."},
    {&ElementSet::ArgumentOfPerigee, 35, 8, ""},
    {&ElementSet::MeanAnomaly, 44, 8, ""},
    {&ElementSet::MeanMotion, 53, 11, ""},
    {&ElementSet::RevolutionNumber, 64, 5, ""},
};

template <size_t Count>
void CutFields(std::string_view text, const FieldCut (&cuts)[Count], ElementSet& set) {
    for (const FieldCut& cut : cuts) {
        std::string& field = set.*cut.field;
        field.assign(cut.lead);
        if (text.size() >= cut.start)
            field.append(text.substr(cut.start - 1, cut.length));
    }
}

}  // namespace

std::string CutField(std::string_view text, size_t start, size_t length) {
    if (text.size() < start)
        return "";
    return std::string(text.substr(start - 1, length));
}

void CutCatalogNumber(std::string_view text, ElementSet& set) {
    static_assert(LineOneCuts[0].field == &ElementSet::CatalogNumber);
    const FieldCut& cut = LineOneCuts[0];
    set.*cut.field = CutField(text, cut.start, cut.length);
}

void CutLineOne(std::string_view text, ElementSet& set) {
    CutFields(text, LineOneCuts, set);
}

void CutLineTwo(std::string_view text, ElementSet& set) {
    CutFields(text, LineTwoCuts, set);
}

}  // namespace velmo
