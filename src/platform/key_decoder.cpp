#include "platform/key_decoder.h"

#include <algorithm>
#include <utility>

namespace velmo {

namespace {
constexpr uint8_t Escape = 0x1b;

// Bytes outside sequences that stand for another key: terminals send LF for
// Ctrl+J or Enter and DEL for Backspace; NUL (Ctrl+Space) has no character.
std::optional<Key> PlainByteKey(uint8_t byte) {
    switch (byte) {
        case 0x0a:
            return CharacterKey(KeyCode::Enter);
        case 0x7f:
            return CharacterKey(KeyCode::Backspace);
        case 0x00:
            return UnnamedKey;
        default:
            return CharacterKey(byte);
    }
}

bool IsControlSequenceParameter(uint8_t byte) {
    return byte >= 0x20 && byte <= 0x3f;
}
bool IsControlSequenceFinal(uint8_t byte) {
    return byte >= 0x40 && byte <= 0x7e;
}
}  // namespace

KeyDecoder::KeyDecoder(bool utf8) : utf8_(utf8) {
    for (const KeySequence& entry : CommonKeySequences())
        sequences_.emplace_back(std::string(entry.bytes), entry.key);
}

void KeyDecoder::AddSequence(std::string_view bytes, Key key) {
    for (auto& entry : sequences_) {
        if (entry.first == bytes) {
            entry.second = key;
            return;
        }
    }
    sequences_.emplace_back(std::string(bytes), key);
}

void KeyDecoder::Feed(std::string_view bytes) {
    for (char byte : bytes)
        Feed(static_cast<uint8_t>(byte));
}

void KeyDecoder::Feed(uint8_t byte) {
    if (!sequence_.empty()) {
        FeedSequenceByte(byte);
        return;
    }
    if (byte == Escape && !utf8Decoder_.InSequence()) {
        sequence_.push_back(static_cast<char>(byte));
        return;
    }
    FeedPlain(byte);
}

void KeyDecoder::FeedPlain(uint8_t byte) {
    if (utf8_ && (byte >= 0x80 || utf8Decoder_.InSequence())) {
        std::optional<char32_t> character = utf8Decoder_.Feed(byte);
        if (!character)
            return;
        std::optional<uint8_t> code =
            *character == 0xFFFD ? std::nullopt : UnicodeToCodePage(*character);
        if (code && *code >= 0x80)
            keys_.push_back(CharacterKey(*code));
        else if (code)
            Feed(*code);  // a character cut short gave way to a plain byte
        else
            ++refused_;
        return;
    }
    if (byte >= 0x80) {
        // Without UTF-8 the terminal's encoding is unknown.
        ++refused_;
        return;
    }
    keys_.push_back(*PlainByteKey(byte));
}

void KeyDecoder::FeedSequenceByte(uint8_t byte) {
    sequence_.push_back(static_cast<char>(byte));
    if (std::optional<Key> key = SequenceKey(sequence_)) {
        keys_.push_back(*key);
        sequence_.clear();
        return;
    }
    if (IsPrefixOfSequence(sequence_))
        return;
    const uint8_t introducer = static_cast<uint8_t>(sequence_[1]);
    if (sequence_.size() == 2) {
        if (introducer == '[' || introducer == 'O')
            return;
        // ESC and another byte: a lone Esc, then that byte afresh.
        sequence_.clear();
        keys_.push_back(CharacterKey(KeyCode::Esc));
        Feed(byte);
        return;
    }
    if (introducer == 'O') {
        // SS3 takes exactly one byte after the O.
        sequence_.clear();
        keys_.push_back(UnnamedKey);
        return;
    }
    if (IsControlSequenceFinal(byte)) {
        sequence_.clear();
        keys_.push_back(UnnamedKey);
        return;
    }
    if (IsControlSequenceParameter(byte))
        return;
    // A byte that cannot belong to a sequence ends it; the byte itself is typed.
    sequence_.clear();
    keys_.push_back(UnnamedKey);
    Feed(byte);
}

bool KeyDecoder::Pending() const {
    return !sequence_.empty() || utf8Decoder_.InSequence();
}

void KeyDecoder::Flush() {
    if (sequence_.size() == 1 || sequence_.size() == 2) {
        // A lone Esc, or Esc and "[" or "O" typed as such (Alt+[).
        std::string rest = sequence_.substr(1);
        sequence_.clear();
        keys_.push_back(CharacterKey(KeyCode::Esc));
        for (char byte : rest)
            keys_.push_back(CharacterKey(static_cast<uint8_t>(byte)));
    } else if (!sequence_.empty()) {
        sequence_.clear();
        keys_.push_back(UnnamedKey);
    }
    utf8Decoder_ = Utf8Decoder{};
}

void KeyDecoder::Clear() {
    keys_.clear();
    sequence_.clear();
    utf8Decoder_ = Utf8Decoder{};
}

std::optional<Key> KeyDecoder::Next() {
    if (keys_.empty())
        return std::nullopt;
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

int KeyDecoder::TakeRefusedCount() {
    return std::exchange(refused_, 0);
}

bool KeyDecoder::IsPrefixOfSequence(std::string_view bytes) const {
    return std::any_of(sequences_.begin(), sequences_.end(), [bytes](const auto& entry) {
        return entry.first.size() > bytes.size() && entry.first.starts_with(bytes);
    });
}

std::optional<Key> KeyDecoder::SequenceKey(std::string_view bytes) const {
    for (const auto& entry : sequences_)
        if (entry.first == bytes)
            return entry.second;
    return std::nullopt;
}

}  // namespace velmo
