#include "platform/utf8_text.h"

#include <cstdint>
#include <optional>

#include "platform/code_page.h"

namespace velmo {

namespace {

struct Decoded {
    char32_t character = 0;
    size_t length = 0;  // 0: no well-formed character starts here
    bool cutShort = false;
};

// The well-formed character at the start of the bytes (no overlong forms, no
// surrogates, nothing beyond U+10FFFF).
Decoded DecodeOne(std::string_view bytes) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    size_t length;
    char32_t value;
    char32_t lowest;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, lowest = 0x10000;
    } else {
        return {};
    }
    for (size_t i = 1; i < length; ++i) {
        if (i == bytes.size())
            return {0, 0, true};
        if ((byte(i) & 0xC0) != 0x80)
            return {};
        value = (value << 6) | (byte(i) & 0x3F);
    }
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {};
    return {value, length};
}

}  // namespace

bool IsUtf8BeyondAscii(std::string_view bytes) {
    bool beyondAscii = false;
    for (size_t at = 0; at < bytes.size();) {
        const Decoded decoded = DecodeOne(bytes.substr(at));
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
        const Decoded decoded = DecodeOne(text.substr(at));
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
