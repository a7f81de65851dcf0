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

// Turns a byte stream into characters; a stray byte gives U+FFFD and a sequence
// cut short is dropped.
class Utf8Decoder {
  public:
    // Takes one byte; yields a character when one is complete.
    std::optional<char32_t> Feed(uint8_t byte);
    bool InSequence() const { return remaining_ > 0; }

  private:
    char32_t pending_ = 0;
    int remaining_ = 0;
};

}  // namespace velmo
