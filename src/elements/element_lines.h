#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "elements/element_set.h"

namespace velmo {

// One field of an element line: where it stands and the text put before it.
struct FieldCut {
    std::string ElementSet::*field;
    size_t start;  // 1-based column
    size_t length;
    std::string_view lead;
};

inline constexpr FieldCut LineOneCuts[] = {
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

inline constexpr FieldCut LineTwoCuts[] = {
    {&ElementSet::Inclination, 9, 8, ""},
    {&ElementSet::RightAscension, 18, 8, ""},
    // The bulletin leaves the eccentricity's decimal point out.
    {&ElementSet::Eccentricity, 27, 7, "."},
    {&ElementSet::ArgumentOfPerigee, 35, 8, ""},
    {&ElementSet::MeanAnomaly, 44, 8, ""},
    {&ElementSet::MeanMotion, 53, 11, ""},
    {&ElementSet::RevolutionNumber, 64, 5, ""},
};

// The length of a field as cut from a whole element line (the eccentricity with its
// point); 0 for a field that no element line holds (the name).
constexpr size_t WholeLineFieldLength(std::string ElementSet::*field) {
    for (std::span<const FieldCut> cuts :
         {std::span<const FieldCut>(LineOneCuts), std::span<const FieldCut>(LineTwoCuts)})
        for (const FieldCut& cut : cuts)
            if (cut.field == field)
                return cut.lead.size() + cut.length;
    return 0;
}

// The characters of the text from a 1-based start column, at most `length` of
// them: shorter when the text ends inside the field, empty when it ends before.
std::string CutField(std::string_view text, size_t start, size_t length);

// Overwrite the fields of element line 1 (catalog number to ephemeris type) or of
// element line 2 (inclination to revolution number) with the texts at their fixed
// columns. Nothing is checked; SatelliteName is left alone.
void CutLineOne(std::string_view text, ElementSet& set);
// Only the catalog number of element line 1, for a set that is looked at before it
// is cut whole.
void CutCatalogNumber(std::string_view text, ElementSet& set);
void CutLineTwo(std::string_view text, ElementSet& set);

}  // namespace velmo
