#pragma once

#include "screen/screen.h"

namespace velmo {

// Moves the screen's output to a column as a print list does: a column of 1 or less
// means column 1, and columns past 80 count from column 1 again. At or before the
// column, blanks are written up to it; past it, the line ends first.
inline void TabTo(Screen& screen, int column) {
    if (column < 1)
        column = 1;
    column = (column - 1) % ScreenColumns + 1;
    if (screen.RawCursorColumn() > column)
        screen.EndLine();
    screen.WriteBlanks(column - screen.RawCursorColumn());
}

}  // namespace velmo
