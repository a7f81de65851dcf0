#pragma once

#include <cstdint>

#include "platform/screen_image.h"

namespace velmo {

// The colour roles of the screens, as PC palette numbers.
inline constexpr int16_t Black = 0;
inline constexpr int16_t Blue = 1;
inline constexpr int16_t Yellow = 14;
inline constexpr int16_t BrightWhite = 15;

inline constexpr ColorPair NormalColors{BrightWhite, Blue};
inline constexpr ColorPair TitleColors{Yellow, 8};
inline constexpr int16_t HighlightColor = Yellow;  // on the background of NormalColors
inline constexpr ColorPair UnpackColors{BrightWhite, Black};

}  // namespace velmo
