/*
 * Cuts element lines into an ElementSet's strings by walking the column tables, one loop serving
 * both lines.
 */
#include "elements/element_lines.h"

namespace velmo {

namespace {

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
    // Start 3 and length 5 take indexes 2 to 6.
    return std::string(text.substr(start - 1, length));
}

void CutCatalogNumber(std::string_view text, ElementSet& set) {
    // Stops the build if reordering the table moves the catalog number from its first entry.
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
