#pragma once

#include <cstdint>

namespace velmo {

// How a cell's PC palette colours show on a terminal.
struct TerminalColor {
    int foreground;  // a terminal colour number; -1 on a terminal without colours
    int background;
    bool bold;   // stands in for the bright half where the terminal has 8 colours
    bool blink;  // foregrounds 16 to 31
    friend bool operator==(const TerminalColor&, const TerminalColor&) = default;
};

// The terminal colour of PC colour 0 to 15. The PC numbers blue as 1 and red as 4,
// the terminal the other way round.
int TerminalColorNumber(int pcColor);

// colorCount is what the terminal offers: 16 or more, 8, or fewer (no colours).
TerminalColor MapCellColors(uint8_t foreground, uint8_t background, int colorCount);

}  // namespace velmo
