#pragma once

#include <string_view>
#include <vector>

#include "platform/key.h"

namespace velmo {

// The bytes a terminal sends for one key without a character of its own.
struct KeySequence {
    std::string_view bytes;
    Key key;
};

// The sequences xterm, tmux, screen, rxvt and the Linux console send for the keys
// the program knows, in both the cursor-key modes.
const std::vector<KeySequence>& CommonKeySequences();

// The terminfo capabilities that name the same keys; the terminal adds what its
// own description says to the common table.
struct KeyCapability {
    const char* name;
    Key key;
};
const std::vector<KeyCapability>& KeyCapabilities();

}  // namespace velmo
