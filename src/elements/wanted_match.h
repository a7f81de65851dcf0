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

  private:
    std::string text_;
    std::optional<long> number_;
};

}  // namespace velmo
