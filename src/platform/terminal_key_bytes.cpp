/*
 * Turns one key into the bytes to send for it. An extended key is looked up by its scan code in a
 * table; other keys go by their character code, as a single byte below 128 and as UTF-8 from there
 * up.
 */
#include "platform/terminal_key_bytes.h"

#include <array>
#include <string_view>

#include "platform/code_page.h"

namespace velmo {

namespace {

struct ExtendedKeyBytes {
    uint8_t scan;
    std::string_view bytes;
};

// The Ctrl rows add a parameter 5 to the plain key's sequence: ESC [ D becomes ESC [ 1;5D, and ESC
// [ 5~ becomes ESC [ 5;5~.
constexpr std::array<ExtendedKeyBytes, 28> ExtendedKeys = {{
    {ScanCode::Up, "\x1b[A"},
    {ScanCode::Down, "\x1b[B"},
    {ScanCode::Right, "\x1b[C"},
    {ScanCode::Left, "\x1b[D"},
    {ScanCode::Home, "\x1b[H"},
    {ScanCode::End, "\x1b[F"},
    {ScanCode::Insert, "\x1b[2~"},
    {ScanCode::Delete, "\x1b[3~"},
    {ScanCode::PageUp, "\x1b[5~"},
    {ScanCode::PageDown, "\x1b[6~"},
    {ScanCode::CtrlLeft, "\x1b[1;5D"},
    {ScanCode::CtrlRight, "\x1b[1;5C"},
    {ScanCode::CtrlHome, "\x1b[1;5H"},
    {ScanCode::CtrlEnd, "\x1b[1;5F"},
    {ScanCode::CtrlPageUp, "\x1b[5;5~"},
    {ScanCode::CtrlPageDown, "\x1b[6;5~"},
    {ScanCode::F1, "\x1bOP"},
    {ScanCode::F1 + 1, "\x1bOQ"},
    {ScanCode::F1 + 2, "\x1bOR"},
    {ScanCode::F1 + 3, "\x1bOS"},
    {ScanCode::F1 + 4, "\x1b[15~"},
    {ScanCode::F1 + 5, "\x1b[17~"},
    {ScanCode::F1 + 6, "\x1b[18~"},
    {ScanCode::F1 + 7, "\x1b[19~"},
    {ScanCode::F1 + 8, "\x1b[20~"},
    {ScanCode::F10, "\x1b[21~"},
    {ScanCode::F11, "\x1b[23~"},
    {ScanCode::F12, "\x1b[24~"},
}};

constexpr uint8_t Delete = 127;

}  // namespace

std::string KeyToTerminalBytes(Key key) {
    if (key.IsExtended()) {
        for (const ExtendedKeyBytes& entry : ExtendedKeys)
            if (entry.scan == key.scan)
                return std::string(entry.bytes);
        // An extended key without a row ends here and never falls through to the tests on
        // key.code.
        return "";
    }
    // Terminals send DEL for Backspace; Ctrl+H would be a different key to many programs.
    if (key.code == KeyCode::Backspace)
        return std::string(1, static_cast<char>(Delete));
    if (key.code < 128)
        return std::string(1, static_cast<char>(key.code));
    // A lone byte of 128 or more is not valid UTF-8, so the character goes by way of its Unicode
    // number.
    return EncodeUtf8(CodePageToUnicode(key.code));
}

}  // namespace velmo
