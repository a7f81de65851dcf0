#pragma once

#include <string_view>

namespace velmo {

// Whether the text is a JSON number: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
// It is only looked at, never converted, so no value is out of range here.
bool IsJsonNumber(std::string_view text);

}  // namespace velmo
