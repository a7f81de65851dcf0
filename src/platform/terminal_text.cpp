#include "platform/terminal_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <optional>

#include "platform/code_page.h"

namespace velmo {

namespace {

constexpr unsigned char LineFeed = '\n';
constexpr unsigned char CarriageReturn = '\r';
constexpr unsigned char Delete = 0x7F;
constexpr char Unshown = '?';

bool IsC1(unsigned code) {
    return code >= 0x80 && code <= 0x9F;
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character that the lead byte starts, and the
// range its second byte must lie in (which rules out overlong forms, surrogates and
// characters beyond U+10FFFF); 0 when the byte starts none.
struct Lead {
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

Lead LeadOf(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF)
        return {2};
    if (byte == 0xE0)
        return {3, 0xA0, 0xBF};
    if (byte == 0xED)
        return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {3};
    if (byte == 0xF0)
        return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {4};
    if (byte == 0xF4)
        return {4, 0x80, 0x8F};
    return {};
}

// How many bytes of the well-formed character at the start of the text there are:
// its length, 0 when it is not well-formed, or nothing when the text ends before it
// does.
std::optional<int> CharacterLength(std::string_view text) {
    const Lead lead = LeadOf(static_cast<unsigned char>(text[0]));
    if (lead.length == 0)
        return 0;
    for (int i = 1; i < lead.length; ++i) {
        if (static_cast<size_t>(i) >= text.size())
            return std::nullopt;
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool fits = i == 1 ? byte >= lead.low && byte <= lead.high : IsContinuation(byte);
        if (!fits)
            return 0;
    }
    return lead.length;
}

}  // namespace

std::string TerminalText::Shown(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    if (waiting_.empty()) {
        Show(bytes, shown);
    } else {
        std::string joined = std::move(waiting_);
        waiting_.clear();
        joined.append(bytes);
        Show(joined, shown);
    }
    return shown;
}

std::string TerminalText::Rest() {
    std::string shown;
    for (char byte : waiting_) {
        if (static_cast<unsigned char>(byte) < 0x80)
            ShowGlyph(static_cast<unsigned char>(byte), shown);
        else
            ShowStray(static_cast<unsigned char>(byte), shown);
    }
    waiting_.clear();
    return shown;
}

void TerminalText::Show(std::string_view bytes, std::string& shown) {
    for (size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == CarriageReturn) {
            if (i + 1 == bytes.size()) {
                waiting_.assign(1, static_cast<char>(byte));
                return;
            }
            if (static_cast<unsigned char>(bytes[i + 1]) == LineFeed)
                shown += static_cast<char>(byte);
            else
                ShowGlyph(byte, shown);
            ++i;
        } else if (byte < 0x20 && byte != LineFeed) {
            ShowGlyph(byte, shown);
            ++i;
        } else if (byte < 0x80) {
            if (byte == Delete)
                ShowGlyph(byte, shown);
            else
                shown += static_cast<char>(byte);
            ++i;
        } else if (!utf8_) {
            ShowStray(byte, shown);
            ++i;
        } else {
            const std::optional<int> length = CharacterLength(bytes.substr(i));
            if (!length) {
                waiting_.assign(bytes.substr(i));
                return;
            }
            if (*length == 0) {
                ShowStray(byte, shown);
                ++i;
                continue;
            }
            // U+0080 to U+009F are C2 80 to C2 9F.
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            if (byte == 0xC2 && IsC1(second))
                ShowGlyph(second, shown);
            else
                shown.append(bytes.substr(i, static_cast<size_t>(*length)));
            i += static_cast<size_t>(*length);
        }
    }
}

void TerminalText::ShowGlyph(unsigned code, std::string& shown) const {
    if (utf8_)
        shown += EncodeUtf8(CodePageToUnicode(static_cast<uint8_t>(code)));
    else
        shown += Unshown;
}

void TerminalText::ShowStray(unsigned char byte, std::string& shown) const {
    if (utf8_ || IsC1(byte))
        ShowGlyph(byte, shown);
    else
        shown += static_cast<char>(byte);
}

bool LocaleTakesUtf8() {
    locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return false;
    const bool utf8 = std::strcmp(::nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
    ::freelocale(locale);
    return utf8;
}

std::string ShownOnTerminal(std::string_view text) {
    TerminalText terminal(LocaleTakesUtf8());
    std::string shown = terminal.Shown(text);
    shown += terminal.Rest();
    return shown;
}

}  // namespace velmo
