#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmo {

// Code page 437: the glyph of every byte the screen can hold, and back.
char32_t CodePageToUnicode(uint8_t byte);
// The byte whose glyph is the character, if the code page has one. Control codes
// below 32 map to themselves, so typed Tab or Enter stay what they are.
std::optional<uint8_t> UnicodeToCodePage(char32_t character);

std::string EncodeUtf8(char32_t character);

}  // namespace velmo
