#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "elements/element_set.h"

namespace velmo {

// A wanted text of up to this many characters is compared with the start of a
// name only, so that names typed in their shortened form still match.
inline constexpr size_t ShortWantedWidth = 11;

// What a wanted text looks at in a set: its name, the start a short text is compared
// with, and its catalog number's value (looked at only when `HasNumber`).
struct WantedKey {
    std::string_view name;
    std::string_view shortName;
    std::optional<long> number;
};
// The key of a set; its number is read only when `withNumber`.
WantedKey KeyOfSet(const ElementSet& set, bool withNumber);

// A wanted text (typed, or a selected name), made ready once for the sets of a whole
// bulletin: its catalog number is read once. Matches tells whether a set is the one
// the text asks for, letters compared without regard to case:
// - 1 to 9 digits or an Alpha-5 number also match the set's catalog number value;
// - up to ShortWantedWidth characters match the first ShortWantedWidth characters
//   of the name, its leading blanks dropped;
// - longer texts match the whole name.
// The empty text matches no set. Only the set's name and catalog number are looked at.
class WantedText {
  public:
    explicit WantedText(std::string_view wanted);
    bool Matches(const ElementSet& set) const;
    // The same for a set's key, made once a set for a search of many texts.
    bool Matches(const WantedKey& key) const;
    // Whether the text is also a catalog number, so that the set's is looked at.
    bool HasNumber() const { return number_.has_value(); }
    std::optional<long> Number() const { return number_; }
    // The text, and whether it is compared with a key's short name or whole name.
    std::string_view Text() const { return text_; }
    bool ComparesShortName() const { return text_.size() <= ShortWantedWidth; }

  private:
    std::string text_;
    std::optional<long> number_;
};

}  // namespace velmo
