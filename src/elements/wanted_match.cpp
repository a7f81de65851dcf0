#include "elements/wanted_match.h"

#include "elements/catalog_number.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

// The start of a name that a short wanted text is compared with.
std::string_view ShortName(std::string_view name) {
    return TrimStart(name.substr(0, ShortWantedWidth), Spaces);
}

}  // namespace

WantedText::WantedText(std::string_view wanted)
    : text_(wanted), number_(WantedCatalogNumber(wanted)) {}

bool WantedText::Matches(const ElementSet& set) const {
    // An empty text names nothing, not every set without a name line.
    if (text_.empty())
        return false;
    if (number_ && CatalogNumberValue(set.CatalogNumber) == number_)
        return true;
    if (text_.size() <= ShortWantedWidth)
        return EqualIgnoringCase(ShortName(set.SatelliteName), text_);
    return EqualIgnoringCase(set.SatelliteName, text_);
}

}  // namespace velmo
