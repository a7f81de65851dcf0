#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "elements/element_set.h"

namespace velmo {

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
