#pragma once

#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "elements/element_set.h"
#include "elements/wanted_match.h"
#include "platform/caseless_search.h"

namespace velmo {

// A sieve of texts by their length and their first, middle and last letters (case
// folded), mixed into one of a few thousand bits: a text whose bit is not set equals
// none of the texts, so it is passed over without comparing it with each.
class TextSieve {
  public:
    void Add(std::string_view text) { bits_.set(Slot(text)); }
    bool MayHold(std::string_view text) const { return bits_.test(Slot(text)); }

  private:
    static constexpr int SlotBits = 13;
    static size_t Slot(std::string_view text);
    std::bitset<size_t{1} << SlotBits> bits_;
};

// The names a run looks for in a bulletin, each made ready once, and which of them
// have found their set. Each name gets the first set it names, as the one-satellite
// run would give it; a set may be the first of several names.
class WantedSearch {
  public:
    WantedSearch();
    explicit WantedSearch(const std::vector<std::string>& names);

    // Marks every name not yet found that names the set; answers whether any did.
    bool MarkMatches(const ElementSet& set);

    size_t Count() const { return wanted_.size(); }
    bool Found(size_t index) const { return found_.at(index); }
    size_t FoundCount() const;
    bool EveryNameFound() const { return left_ == 0; }
    // The texts of the names not yet found, for a reading that passes over the sets
    // whose names hold none (see BulletinSets); nullptr where a name is also a catalog
    // number, which a set may match without its name holding the text.
    const CaselessSearch* TextsToFind() const { return anyNumber_ ? nullptr : &texts_; }

  private:
    // Whether any name could name a set of this key; most sets are passed over here,
    // so a search of many names costs about what one name costs.
    bool MayBeNamed(const WantedKey& key) const;

    std::vector<WantedText> wanted_;
    std::vector<bool> found_;
    size_t left_ = 0;            // names not yet found
    bool anyNumber_ = false;     // whether any name is also a catalog number
    TextSieve shortNames_;       // the texts compared with a set's short name
    TextSieve wholeNames_;       // the texts compared with its whole name
    std::bitset<4096> numbers_;  // the names' catalog numbers, by their last 12 bits
    CaselessSearch texts_;       // the texts not found, but for the empty one
};

}  // namespace velmo
