#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmo {

// The width of a satellite's name: the characters of a name line that form a set's
// name (current bulletins pad their names to it), of an OMM object name and of a
// name added to the selected ones.
inline constexpr size_t SetNameWidth = 24;

// After dropping blanks at both ends: an optional sign, digits with at most one
// decimal point, and at least one digit. So the blank-padded epoch day of
// "18 70.88714929" (columns 21 to 32: " 70.88714929") counts.
bool HoldsNumber(std::string_view text);

// Whether the text begins like an element line, "1 " or "2 ".
bool BeginsElementLine(std::string_view text);

// Element line 1: "1 " and an epoch day (columns 21 to 32) that holds a number.
bool IsElementLineOne(std::string_view text);

// Element line 2: "2 " and a mean motion (columns 53 to 63) that holds a number.
bool IsElementLineTwo(std::string_view text);

// The name that a name line gives its set: the text less a leading "0 " (the mark
// of three-line catalogue dumps), cut to SetNameWidth characters, trailing blanks
// removed.
std::string NameOfNameLine(std::string_view text);
// The same name as a view of the line's text.
std::string_view NameInNameLine(std::string_view text);

}  // namespace velmo
