#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"

namespace velmo {

// Writes the prompt, reads one answer with the line editor and cuts one text field
// from it by the field rule; a broken answer brings "Redo from start" and asks again.
// Unless stayOnRow is set, the cursor goes to the next row after Enter.
std::string PromptText(Console& console, std::string_view prompt, bool stayOnRow = false);

// As PromptText, with the answer read as a whole number by the number rule.
int16_t PromptNumber(Console& console, std::string_view prompt);

// Returns at once: "" when no key waits, else the key as one character, or as a
// zero byte and the scan code for a key without a character.
std::string PollKey(Console& console);

}  // namespace velmo
