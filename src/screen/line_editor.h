#pragma once

#include <cstddef>
#include <string>

#include "screen/console.h"

namespace velmo {

// The longest answer the editor accepts; one more character is refused with a beep.
inline constexpr size_t MaxAnswerLength = 255;

// Reads one answer line, edited in place at the cursor in the current colours, and
// returns it as typed when Enter ends it, with the cursor just after its last
// character. Insert mode starts off. Ctrl+C throws BreakRequested.
std::string EditAnswerLine(Console& console);

}  // namespace velmo
