#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmo {

// The one rule by which bytes are read as UTF-8, everywhere: a character is
// well-formed only in its shortest form, no surrogate, nothing beyond U+10FFFF. Each
// byte is tested as it comes, so a start that nothing can complete well (C0, or E0
// 80, the start of an overlong form) is refused at once rather than at its end.

// The character at the start of the bytes.
struct Utf8Character {
    char32_t character = 0;
    size_t length = 0;      // 0: no well-formed character starts here
    bool cutShort = false;  // the bytes end inside a character that may still be well-formed
};
Utf8Character DecodeUtf8(std::string_view bytes);

// The same rule over a byte stream, one byte at a time: a byte that starts no
// character gives U+FFFD; a character that a byte cannot continue is dropped and that
// byte read afresh.
class Utf8Decoder {
  public:
    // Takes one byte; yields a character when one is complete.
    std::optional<char32_t> Feed(uint8_t byte);
    bool InSequence() const { return remaining_ > 0; }

  private:
    char32_t pending_ = 0;
    int remaining_ = 0;
    // The range the next byte must lie in.
    uint8_t low_ = 0x80;
    uint8_t high_ = 0xBF;
};

// Whether the bytes are well-formed UTF-8 holding at least one character beyond
// ASCII. A character cut short by the end of the bytes counts as well-formed, since
// the bytes may be the start of a longer text.
bool IsUtf8BeyondAscii(std::string_view bytes);

// UTF-8 text as code-page bytes: ASCII as it is, each other character as its byte
// in the code page or as the stand-in when the code page has none. A byte that
// starts no well-formed character stays as it is.
std::string Utf8ToCodePage(std::string_view text, char standIn = '?');

}  // namespace velmo
