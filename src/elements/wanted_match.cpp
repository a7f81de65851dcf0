#include "elements/wanted_match.h"

#include <optional>
#include <string>

#include "console/text_rules.h"
#include "elements/catalog_number.h"

namespace velmo {

namespace {

// The start of a name that a short wanted text is compared with.
std::string ShortNameKey(std::string_view name) {
    name = name.substr(0, ShortWantedWidth);
    size_t first = name.find_first_not_of(' ');
    name.remove_prefix(first == std::string_view::npos ? name.size() : first);
    return UpperCase(name);
}

bool MatchesCatalogNumber(std::string_view wanted, const ElementSet& set) {
    std::optional<long> number = WantedCatalogNumber(wanted);
    return number && CatalogNumberValue(set.CatalogNumber) == number;
}

}  // namespace

bool MatchesWanted(std::string_view wanted, const ElementSet& set) {
    // An empty text names nothing, not every set without a name line.
    if (wanted.empty())
        return false;
    std::string key = UpperCase(wanted);
    if (MatchesCatalogNumber(key, set))
        return true;
    if (key.size() <= ShortWantedWidth)
        return ShortNameKey(set.SatelliteName) == key;
    return UpperCase(set.SatelliteName) == key;
}

}  // namespace velmo
