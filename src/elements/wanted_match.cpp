#include "elements/wanted_match.h"

#include <optional>

#include "elements/catalog_number.h"

namespace velmo {

namespace {

// The start of a name that a short wanted text is compared with.
std::string_view ShortName(std::string_view name) {
    name = name.substr(0, ShortWantedWidth);
    size_t first = name.find_first_not_of(' ');
    name.remove_prefix(first == std::string_view::npos ? name.size() : first);
    return name;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Compared in place: the selected-satellites run asks this for every slot and set.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    return true;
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
    if (MatchesCatalogNumber(wanted, set))
        return true;
    if (wanted.size() <= ShortWantedWidth)
        return EqualIgnoringCase(ShortName(set.SatelliteName), wanted);
    return EqualIgnoringCase(set.SatelliteName, wanted);
}

}  // namespace velmo
