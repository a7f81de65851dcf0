#pragma once

#include <cstdint>

namespace velmo {

inline constexpr const char* ConfigFileName = "VELMO.CFG";
inline constexpr const char* VersionText = "1.0";
inline constexpr int16_t MaxSelected = 24;

// The Earth's gravitational parameter (cubic feet per second squared) and radius
// (miles), as single-precision values.
inline constexpr float EarthGMConstant = 1.40765E16f;
inline constexpr float EarthRadiusMilesConstant = 3956.56f;

}  // namespace velmo
