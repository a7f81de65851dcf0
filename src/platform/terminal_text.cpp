/*
 * Rewrites text for a terminal so that control codes cannot steer it. Shown puts whatever an
 * earlier call left in waiting_ before the new bytes, and Show walks the result, copying,
 * replacing or holding back each piece. Show stops early only where the bytes end before a
 * carriage return or a UTF-8 character can be judged; that tail stays in waiting_ for the next
 * Shown. Rest has to follow the last Shown, or the held tail is lost.
 */
#include "platform/terminal_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <optional>

#include "platform/code_page.h"
#include "platform/utf8_text.h"

namespace velmo {

namespace {

constexpr unsigned char LineFeed = '\n';
constexpr unsigned char CarriageReturn = '\r';
constexpr unsigned char Delete = 0x7F;
constexpr char Unshown = '?';

bool IsC1(unsigned code) {
    return code >= 0x80 && code <= 0x9F;
}

// How many bytes of the well-formed character at the start of the text there are:
// its length, 0 when it is not well-formed, or nothing when the text ends before it
// does.
std::optional<int> CharacterLength(std::string_view text) {
    const Utf8Character character = DecodeUtf8(text);
    if (character.cutShort)
        return std::nullopt;
    return static_cast<int>(character.length);
}

}  // namespace

std::string TerminalText::Shown(std::string_view bytes) {
    std::string shown;
    shown.reserve(bytes.size());
    if (waiting_.empty()) {
        Show(bytes, shown);
    } else {
        // Show may assign waiting_ while it still reads its input, so the held bytes move to a
        // string of their own first.
        std::string joined = std::move(waiting_);
        waiting_.clear();
        joined.append(bytes);
        Show(joined, shown);
    }
    return shown;
}

std::string TerminalText::Rest() {
    std::string shown;
    // A byte below 0x80 here is a held carriage return. Otherwise an unfinished character waits,
    // and each of its bytes is shown alone: E2 82 gives two glyphs.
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
            // Whether the return passes depends on the next byte, so at the end of the bytes it
            // has to wait.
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
            // Only one byte is consumed, so the next is judged afresh: E0 41 gives the glyph of
            // E0, then "A".
            if (*length == 0) {
                ShowStray(byte, shown);
                ++i;
                continue;
            }
            // U+0080 to U+009F are C2 80 to C2 9F.
            const auto second = static_cast<unsigned char>(bytes[i + 1]);
            // The second byte equals the code itself: C2 9B decodes to (2 << 6) | 0x1B = 0x9B.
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
    // Compared before the locale is freed, since the returned name may not outlive it.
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
