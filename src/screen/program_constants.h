#pragma once

#include <cstdint>

namespace velmo {

// The configuration file, always in the current directory.
inline constexpr const char* ConfigFileName = "VELMO.CFG";
// Written after the "V" that ends the title lines.
inline constexpr const char* VersionText = "1.0";
// The capacity of the list of selected satellite names.
inline constexpr int16_t MaxSelected = 24;

}  // namespace velmo
