#pragma once

// The state of the real terminal, shared by the files that drive it: start and stop
// (ncurses_terminal.cpp), drawing (ncurses_display.cpp), keys and signals
// (ncurses_input.cpp) and the window's size (ncurses_window.cpp). Only those files
// include it.

#include <termios.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/end_request.h"
#include "platform/key_decoder.h"
#include "platform/ncurses_terminal.h"
#include "platform/screen_image.h"
#include "platform/terminal_colors.h"
#include "platform/terminal_signals.h"

// curses and terminfo come last: they define macros with common names.
#include "platform/ncurses_api.h"

namespace velmo {

using SteadyClock = std::chrono::steady_clock;

// How long the rest of an escape sequence may take before a waiting ESC counts as
// the Esc key on its own.
inline constexpr std::chrono::milliseconds EscDelay{25};

// Writes a terminfo capability through curses' output, if the terminal has it.
inline void Emit(const char* capability) {
    if (capability != nullptr && capability != reinterpret_cast<const char*>(-1))
        Ncurses().putString(capability, 1, putchar);
}

// A signal that ends the program unwinds it from here, so that everything it holds
// is written out and ended before the terminal is given back.
[[noreturn]] inline void EndOnSignal(int signal) {
    throw EndRequested{signal};
}

struct NcursesTerminal::State {
    bool started = false;
    bool unicode = false;
    bool usesAlternateScreen = false;
    const NcursesApi* api = nullptr;  // loaded by the first start
    SCREEN* curses = nullptr;
    std::optional<TerminalSignals> signals;
    KeyDecoder decoder;
    SteadyClock::time_point lastByteAt{};
    int colorCount = 0;
    std::array<wchar_t, 256> glyphs{};
    std::map<std::pair<int, int>, short> pairs;
    short nextPair = 1;

    // What the terminal shows: a copy of the model as last presented.
    std::array<std::array<Cell, ScreenColumns>, ScreenRows> shown{};
    bool shownValid = false;
    uint64_t shownGeneration = 0;
    int cursorRow = 1;
    int cursorColumn = 1;
    unsigned bellsRung = 0;
    bool sizeRequestSent = false;
    // The terminal's modes as the shell left them, for the way back from a signal.
    termios shellModes{};
    // The last time the program asked for a key or showed the screen, and the last
    // time the check of long work looked at the keyboard.
    SteadyClock::time_point lastContact{};
    SteadyClock::time_point lastKeyLook{};
    // Keys the check of long work took from the decoder; ReadKey gives them first.
    std::deque<Key> heldKeys;

    // Start and stop (ncurses_terminal.cpp).
    void Start();
    void Stop();
    void ArmSignalRestore();

    // Drawing (ncurses_display.cpp).
    void Show(const ScreenImage& screen);
    void DrawCell(int row, int column, const Cell& cell);
    short PairFor(const TerminalColor& color);
    void PlaceTerminalCursor();
    void RepaintFromCopy();
    void PrintShownRows(int rowCount);
    void ClearBelow(int promptRow);
    void EmitColor(const TerminalColor& color);
    std::string GlyphText(uint8_t character) const;

    // Keys and signals (ncurses_input.cpp).
    void HandleSignals();
    void CheckDuringLongWork();
    std::optional<Key> NextKey(int timeoutMs);
    void DiscardKeys();
    bool WaitForInput(int timeoutMs);
    void ReadWaitingBytes();
    void FlushStaleSequence();
    void BeepForRefusedCharacters();

    // The window's size and the small window (ncurses_window.cpp).
    void MeasureWindow();
    bool Resize();
    void WaitUntilLargeEnough();
    void EndOnKeysWhileTooSmall();
};

}  // namespace velmo
