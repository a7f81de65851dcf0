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

WantedKey KeyOfSet(const ElementSet& set, bool withNumber) {
    return {set.SatelliteName, ShortName(set.SatelliteName),
            withNumber ? CatalogNumberValue(set.CatalogNumber) : std::nullopt};
}

bool WantedText::Matches(const ElementSet& set) const {
    return Matches(KeyOfSet(set, HasNumber()));
}

bool WantedText::Matches(const WantedKey& key) const {
    // An empty text names nothing, not every set without a name line.
    if (text_.empty())
        return false;
    if (number_ && key.number == number_)
        return true;
    if (ComparesShortName())
        return EqualIgnoringCase(key.shortName, text_);
    return EqualIgnoringCase(key.name, text_);
}

}  // namespace velmo
