/*
 * Reads UTF-8 by one table of lead bytes, LeadOf, which both the whole-text and the byte-by-byte
 * decoder use, so the two accept the same characters. DecodeUtf8 looks at the start of a view and
 * keeps no state; Utf8Decoder carries the partial value and the next byte's range between calls.
 * The two functions over whole texts step through them with DecodeUtf8.
 */
#include "platform/utf8_text.h"

#include <cstdint>
#include <optional>

#include "platform/code_page.h"

namespace velmo {

namespace {

constexpr uint8_t ContinuationLow = 0x80;
constexpr uint8_t ContinuationHigh = 0xBF;

// What a byte starts: the character's length (0 for none), the bits of the value it
// holds, and the range the second byte must lie in, which rules out the overlong
// forms, the surrogates and what lies beyond U+10FFFF.
struct Lead {
    int length = 0;
    char32_t bits = 0;
    uint8_t low = ContinuationLow;
    uint8_t high = ContinuationHigh;
};

// The narrowed second-byte ranges begin or end just where a value would become wrong: E0 9F BF
// would be U+07FF, which fits two bytes, ED A0 80 the surrogate U+D800, and F4 90 80 80 would be
// 0x110000. Continuation bytes, C0, C1 and F5 to FF start nothing and get length 0.
Lead LeadOf(uint8_t byte) {
    if (byte < 0x80)
        return {1, byte};
    if (byte >= 0xC2 && byte <= 0xDF)
        return {2, byte & 0x1Fu};
    if (byte == 0xE0)
        return {3, 0, 0xA0, ContinuationHigh};
    if (byte == 0xED)
        return {3, 0x0D, ContinuationLow, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {3, byte & 0x0Fu};
    if (byte == 0xF0)
        return {4, 0, 0x90, ContinuationHigh};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {4, byte & 0x07u};
    if (byte == 0xF4)
        return {4, 0x04, ContinuationLow, 0x8F};
    return {};
}

}  // namespace

Utf8Character DecodeUtf8(std::string_view bytes) {
    if (bytes.empty())
        return {0, 0, true};
    const Lead lead = LeadOf(static_cast<uint8_t>(bytes[0]));
    if (lead.length == 0)
        return {};
    char32_t value = lead.bits;
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    for (size_t i = 1; i < static_cast<size_t>(lead.length); ++i) {
        if (i == bytes.size())
            return {0, 0, true};
        const auto byte = static_cast<uint8_t>(bytes[i]);
        const uint8_t low = i == 1 ? lead.low : ContinuationLow;
        const uint8_t high = i == 1 ? lead.high : ContinuationHigh;
        if (byte < low || byte > high)
            return {};
        value = (value << 6) | (byte & 0x3Fu);
    }
    return {value, static_cast<size_t>(lead.length)};
}

std::optional<char32_t> Utf8Decoder::Feed(uint8_t byte) {
    if (remaining_ > 0) {
        if (byte >= low_ && byte <= high_) {
            pending_ = (pending_ << 6) | (byte & 0x3Fu);
            // The narrowed range holds for the second byte alone; in E0 A0 80 the last byte would
            // fail it.
            low_ = ContinuationLow;
            high_ = ContinuationHigh;
            if (--remaining_ == 0)
                return pending_;
            return std::nullopt;
        }
        remaining_ = 0;  // cut short: dropped, and this byte read afresh
    }
    const Lead lead = LeadOf(byte);
    if (lead.length == 0)
        return 0xFFFD;
    if (lead.length == 1)
        return byte;
    pending_ = lead.bits;
    remaining_ = lead.length - 1;
    low_ = lead.low;
    high_ = lead.high;
    return std::nullopt;
}

bool IsUtf8BeyondAscii(std::string_view bytes) {
    bool beyondAscii = false;
    for (size_t at = 0; at < bytes.size();) {
        const Utf8Character decoded = DecodeUtf8(bytes.substr(at));
        // Tested before the length, which is 0 for a cut character too. "a" and a lone C3 give
        // false, as nothing beyond ASCII was completed.
        if (decoded.cutShort)
            return beyondAscii;
        if (decoded.length == 0)
            return false;
        beyondAscii = beyondAscii || decoded.length > 1;
        at += decoded.length;
    }
    return beyondAscii;
}

std::string Utf8ToCodePage(std::string_view text, char standIn) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const Utf8Character decoded = DecodeUtf8(text.substr(at));
        // This also takes a character cut short by the end, whose bytes are then copied one by
        // one.
        if (decoded.length == 0) {
            out.push_back(text[at]);
            ++at;
            continue;
        }
        if (decoded.length == 1) {
            out.push_back(text[at]);
        } else {
            const std::optional<uint8_t> mapped = UnicodeToCodePage(decoded.character);
            out.push_back(mapped ? static_cast<char>(*mapped) : standIn);
        }
        at += decoded.length;
    }
    return out;
}

}  // namespace velmo
