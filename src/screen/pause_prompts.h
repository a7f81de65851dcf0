#pragma once

#include "screen/console.h"

namespace velmo {

// What a pause was answered with: the letter it offers, alone and in either case, or
// anything else (an empty answer too), which continues.
enum class PauseAnswer { Continue, Print, Quit };

// The pauses at row 25, in the current colours; each answers only what it offers.
void PauseContinue(Console& console);
PauseAnswer PausePrint(Console& console);
PauseAnswer PauseQuit(Console& console);
PauseAnswer PausePrintQuit(Console& console);

}  // namespace velmo
