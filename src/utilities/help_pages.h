#pragma once

#include "screen/console.h"

namespace velmo {

// Shows the four help pages one after the other, each ending with "<Enter> to
// continue: " on row 25. Expects NormalColors current.
void ShowHelp(Console& console);

}  // namespace velmo
