#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "elements/element_set.h"
#include "elements/wanted_match.h"

namespace velmo {

// The names a run looks for in a bulletin, each made ready once, and which of them
// have found their set. Each name gets the first set it names, as the one-satellite
// run would give it; a set may be the first of several names.
class WantedSearch {
  public:
    WantedSearch() = default;
    explicit WantedSearch(const std::vector<std::string>& names);

    // Marks every name not yet found that names the set; answers whether any did.
    bool MarkMatches(const ElementSet& set);

    size_t Count() const { return wanted_.size(); }
    bool Found(size_t index) const { return found_.at(index); }
    size_t FoundCount() const;
    bool EveryNameFound() const { return left_ == 0; }

  private:
    std::vector<WantedText> wanted_;
    std::vector<bool> found_;
    size_t left_ = 0;         // names not yet found
    bool anyNumber_ = false;  // whether any name is also a catalog number
};

}  // namespace velmo
