#pragma once

#include <optional>
#include <string_view>

namespace velmo {

// The value of a catalog number field (columns 3 to 7 of element line 1): blanks
// ignored, then 1 to 5 digits, or an Alpha-5 number, one letter A to Z other than
// I and O followed by 4 digits (A0000 = 100000 ... Z9999 = 339999). Anything else
// has no value. Letters are taken in either case.
std::optional<long> CatalogNumberValue(std::string_view field);

// The catalog number a wanted text stands for: 1 to 9 digits (leading zeros
// allowed) or an Alpha-5 number, nothing around it.
std::optional<long> WantedCatalogNumber(std::string_view wanted);

}  // namespace velmo
