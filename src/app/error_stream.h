#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/terminal_text.h"

namespace velmo {

// Standard error of a run without a terminal: where its messages go, and whether a
// person watches it (only then is the progress line shown).
struct ErrorStream {
    std::function<void(std::string_view)> write;
    bool isTerminal = false;

    // One message line, after the program's name. Names in it come from bulletins and
    // arguments, so on a terminal their control characters are made harmless.
    void Message(std::string_view text) const {
        write("velmo: " + (isTerminal ? ShownOnTerminal(text) : std::string(text)) + "\n");
    }
};

// The program's own standard error, written through at once.
ErrorStream StandardErrorStream();

}  // namespace velmo
