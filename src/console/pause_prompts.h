#pragma once

#include <string>

#include "console/console.h"

namespace velmo {

// The pauses at row 25, in the current colours. All but PauseContinue upper-case
// the answer.
std::string PauseContinue(Console& console);
std::string PausePrint(Console& console);
std::string PauseQuit(Console& console);
std::string PausePrintQuit(Console& console);

}  // namespace velmo
