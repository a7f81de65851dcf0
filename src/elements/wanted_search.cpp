#include "elements/wanted_search.h"

#include <algorithm>

namespace velmo {

WantedSearch::WantedSearch(const std::vector<std::string>& names)
    : found_(names.size(), false), left_(names.size()) {
    wanted_.reserve(names.size());
    for (const std::string& name : names) {
        wanted_.emplace_back(name);
        anyNumber_ = anyNumber_ || wanted_.back().HasNumber();
    }
}

bool WantedSearch::MarkMatches(const ElementSet& set) {
    if (left_ == 0)
        return false;
    // The set's short name and catalog number are worked out once, not once a name.
    const WantedKey key = KeyOfSet(set, anyNumber_);
    bool matched = false;
    for (size_t i = 0; i < wanted_.size(); ++i) {
        if (!found_[i] && wanted_[i].Matches(key)) {
            --left_;
            found_[i] = true;
            matched = true;
        }
    }
    return matched;
}

size_t WantedSearch::FoundCount() const {
    return static_cast<size_t>(std::count(found_.begin(), found_.end(), true));
}

}  // namespace velmo
