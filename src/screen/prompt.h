#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/console.h"

namespace velmo {

// Where the cursor goes after Enter: to the next row, or nowhere (the pauses at row
// 25, which must not scroll).
enum class AfterEnter { NextRow, StayOnRow };

// Writes the prompt, reads one answer with the line editor and cuts one text field
// from it by the field rule; a broken answer brings "Redo from start" and asks again.
std::string PromptText(Console& console, std::string_view prompt,
                       AfterEnter after = AfterEnter::NextRow);

// As PromptText, with the answer read as a whole number by the number rule.
int16_t PromptNumber(Console& console, std::string_view prompt);

// Returns at once: "" when no key waits, else the key as one character, or as a
// zero byte and the scan code for a key without a character.
std::string PollKey(Console& console);

}  // namespace velmo
