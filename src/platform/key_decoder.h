#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "platform/key.h"
#include "platform/key_sequences.h"
#include "platform/utf8_text.h"

namespace velmo {

// A key whose sequence no table names (Shift+Tab, Ctrl+Up, Alt+F1...): it arrives
// as a key without a character, so the line editor beeps and "any key" still stops.
inline constexpr Key UnnamedKey = ExtendedKey(0);

// Turns the bytes a terminal sends into keys. Escape sequences are looked up in a
// table; bytes outside them are character keys, UTF-8 characters become their
// code-page bytes. The decoder knows no time: when Pending() and no byte follows
// soon, the reader calls Flush(), which makes a lone Esc out of a waiting ESC.
class KeyDecoder {
  public:
    explicit KeyDecoder(bool utf8 = true);

    // Adds or replaces a sequence (from the terminal's own description).
    void AddSequence(std::string_view bytes, Key key);

    void Feed(uint8_t byte);
    void Feed(std::string_view bytes);
    // Bytes of an escape sequence or a UTF-8 character wait for the rest.
    bool Pending() const;
    // No more bytes came: what is waiting counts as typed.
    void Flush();
    // Forgets every key not yet taken and every byte waiting.
    void Clear();

    std::optional<Key> Next();
    // Whether Next has a key to give.
    bool HasKey() const { return !keys_.empty(); }
    // Typed characters that the code page lacks since the last call (each deserves
    // a beep).
    int TakeRefusedCount();

  private:
    void FeedPlain(uint8_t byte);
    void FeedSequenceByte(uint8_t byte);
    bool IsPrefixOfSequence(std::string_view bytes) const;
    std::optional<Key> SequenceKey(std::string_view bytes) const;

    std::vector<std::pair<std::string, Key>> sequences_;
    bool utf8_;
    Utf8Decoder utf8Decoder_;
    std::string sequence_;  // an escape sequence so far, ESC included
    std::deque<Key> keys_;
    int refused_ = 0;
};

}  // namespace velmo
