#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/key.h"
#include "support/scripted_terminal.h"

namespace velmo::fuzzing {

// Turns fuzz bytes into typed keys the way the keyboard reports them: a zero byte
// and the byte after it are a key without a character (that byte its scan code);
// every other byte is a character key (13 Enter, 8 Backspace, 3 Ctrl+C, ...).
inline void QueueKeys(testing::ScriptedTerminal& terminal, const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && i + 1 < size)
            terminal.Press(ExtendedKey(data[++i]));
        else
            terminal.Press(CharacterKey(data[i]));
    }
}

}  // namespace velmo::fuzzing
