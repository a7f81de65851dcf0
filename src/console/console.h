#pragma once

#include <optional>

#include "console/screen.h"
#include "platform/terminal.h"

namespace velmo {

// The screen model together with the terminal that shows it and delivers keys.
struct Console {
    explicit Console(Terminal& host) : terminal(host) {}

    // Brings the terminal up to date with the screen.
    void Show() { terminal.Present(screen.Image()); }
    // Shows the screen, then waits for the next key.
    Key WaitKey() {
        Show();
        return *terminal.ReadKey(-1);
    }
    // Shows the screen, then takes a key only if one is already waiting.
    std::optional<Key> TakeWaitingKey() {
        Show();
        return terminal.ReadKey(0);
    }

    Screen screen;
    Terminal& terminal;
};

}  // namespace velmo
