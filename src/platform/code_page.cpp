/*
 * Translates between code page bytes, Unicode characters and UTF-8. Bytes 32 to 126 are their own
 * characters; the rest come from two tables and one constant, and only the upper table is searched
 * on the way back. Utf8Decoder takes one byte per call and keeps a half-read sequence in pending_
 * and remaining_ between calls.
 */
#include "platform/code_page.h"

#include <array>

namespace velmo {

namespace {

// Glyphs of the bytes 0 to 31 (the control codes show as these when written as
// characters), then 127, then 128 to 255.
constexpr std::array<char32_t, 32> LowGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr char32_t DeleteGlyph = 0x2302;

// The position is the byte less 128, in both directions, so the order must stay: byte 0xC4 is
// entry 68, 0x2500.
constexpr std::array<char32_t, 128> HighGlyphs = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

}  // namespace

char32_t CodePageToUnicode(uint8_t byte) {
    if (byte < 32)
        return LowGlyphs[byte];
    if (byte == 127)
        return DeleteGlyph;
    if (byte < 128)
        return byte;
    return HighGlyphs[byte - 128];
}

// The low glyphs and DeleteGlyph are not searched, so 0x263A gives nullopt although byte 1 shows
// it. 0x00E9 is entry 2 and gives 130.
std::optional<uint8_t> UnicodeToCodePage(char32_t character) {
    if (character < 128)
        return static_cast<uint8_t>(character);
    for (size_t i = 0; i < HighGlyphs.size(); ++i)
        if (HighGlyphs[i] == character)
            return static_cast<uint8_t>(128 + i);
    return std::nullopt;
}

std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // 0xE9 becomes C3 A9: the top bits go into the lead byte, the low six into the byte after
        // it.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // 0x2500 becomes E2 94 80.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

std::optional<char32_t> Utf8Decoder::Feed(uint8_t byte) {
    if (remaining_ > 0) {
        if ((byte & 0xC0) == 0x80) {
            // Each following byte adds six bits: C3 leaves 3 pending, then A9 makes 3 * 64 + 0x29
            // = 0xE9.
            pending_ = (pending_ << 6) | (byte & 0x3F);
            if (--remaining_ == 0)
                return pending_;
            return std::nullopt;
        }
        // A sequence cut short is dropped and this byte read afresh.
        remaining_ = 0;
        // remaining_ must be 0 before this call, or it would come back here without end. E2
        // followed by 41 gives just the letter A.
        return Feed(byte);
    }
    if (byte < 0x80)
        return byte;
    if ((byte & 0xE0) == 0xC0) {
        pending_ = byte & 0x1F;
        remaining_ = 1;
    } else if ((byte & 0xF0) == 0xE0) {
        pending_ = byte & 0x0F;
        remaining_ = 2;
    } else if ((byte & 0xF8) == 0xF0) {
        pending_ = byte & 0x07;
        remaining_ = 3;
    } else {
        // A following byte with no sequence open, or F8 and above, gives the replacement character
        // at once and leaves nothing pending.
        return 0xFFFD;
    }
    return std::nullopt;
}

}  // namespace velmo
