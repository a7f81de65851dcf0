#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velmo {

// Standard error of a run without a terminal: where its messages go, and whether a
// person watches it (only then is the progress line shown).
struct ErrorStream {
    std::function<void(std::string_view)> write;
    bool isTerminal = false;

    // One message line, after the program's name.
    void Message(std::string_view text) const { write("velmo: " + std::string(text) + "\n"); }
};

}  // namespace velmo
