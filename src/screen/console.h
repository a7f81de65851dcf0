#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/terminal.h"
#include "screen/screen.h"

namespace velmo {

// The screen model together with the terminal that shows it and delivers keys.
struct Console {
    explicit Console(Terminal& host) : terminal(host) {}

    // Brings the terminal up to date with the screen.
    void Show() { terminal.Present(screen.Image()); }
    // Shows the screen, then waits for the next key.
    Key WaitKey() {
        Show();
        Key key = *terminal.ReadKey(-1);
        while (Dropped(key))
            key = *terminal.ReadKey(-1);
        KeyWasRead();
        return key;
    }
    // Shows the screen, then takes a key only if one is already waiting.
    std::optional<Key> TakeWaitingKey() {
        Show();
        std::optional<Key> key = terminal.ReadKey(0);
        while (key && Dropped(*key))
            key = terminal.ReadKey(0);
        if (key)
            KeyWasRead();
        return key;
    }

    Screen screen;
    Terminal& terminal;
    // Runs once, as soon as the next key has been read and before anything acts on
    // it (the main menu takes its failure line away then).
    std::function<void()> afterNextKey;
    // Keys for which it answers true are thrown away as they are read, before
    // anything acts on them (the pause after the unpacking program drops the Ctrl+C
    // that were typed for the program).
    std::function<bool(Key)> dropKey;

  private:
    bool Dropped(Key key) const { return dropKey && dropKey(key); }
    void KeyWasRead() {
        if (afterNextKey)
            std::exchange(afterNextKey, nullptr)();
    }
};

}  // namespace velmo
