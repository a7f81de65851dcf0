#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmo {

// Characters of a name line that form the satellite's name.
inline constexpr size_t NameWidth = 11;
// A text of this many characters or more is no name line in the all-satellites
// run. Current bulletins pad names to 24 characters.
inline constexpr size_t NameLineLimit = 25;

// Three-line bulletins of some sources put "0 " before every name; the name
// rules look at the text after it. Element lines begin with "1 " or "2 ".
std::string_view WithoutNamePrefix(std::string_view text);

// The comparison key of a line: its first NameWidth characters, leading blanks
// removed and the letters "a" to "z" upper-cased. Trailing blanks stay.
std::string NameKey(std::string_view text);
// The characters of the text that make its key, before upper-casing.
std::string_view NameKeyCharacters(std::string_view text);
// Whether NameKey(text) is the key, found without making the key of the text.
bool HasNameKey(std::string_view text, std::string_view key);

bool IsNameLine(std::string_view text);

// The first NameWidth characters, unchanged.
std::string NameFromLine(std::string_view text);

}  // namespace velmo
