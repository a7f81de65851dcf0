#include "platform/terminal_colors.h"

#include <array>

namespace velmo {

namespace {
// PC order: black, blue, green, cyan, red, magenta, brown, light grey; the ANSI
// numbers of the same colours.
constexpr std::array<int, 8> AnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int Bright = 8;
constexpr int Blink = 16;
}  // namespace

int TerminalColorNumber(int pcColor) {
    return AnsiOfPc[pcColor & 7] + (pcColor & Bright);
}

TerminalColor MapCellColors(uint8_t foreground, uint8_t background, int colorCount) {
    const int pcForeground = foreground & 15;
    const bool blink = (foreground & Blink) != 0;
    if (colorCount < 8)
        return {-1, -1, (pcForeground & Bright) != 0, blink};
    const int terminalBackground = TerminalColorNumber(background & 7);
    if (colorCount >= 16)
        return {TerminalColorNumber(pcForeground), terminalBackground, false, blink};
    return {TerminalColorNumber(pcForeground & 7), terminalBackground, (pcForeground & Bright) != 0,
            blink};
}

}  // namespace velmo
