#include "elements/wanted_match.h"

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

}  // namespace

bool MatchesWanted(std::string_view wanted, const ElementSet& set) {
    return WantedText(wanted).Matches(set);
}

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
