/*
 * Compares the bytes KeyToTerminalBytes gives for typed characters and for extended keys with what
 * a terminal would send.
 */
#include "platform/terminal_key_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmo {
namespace {

struct KeyCase {
    Key key;
    std::string bytes;
};

TEST(TerminalKeyBytes, KeysReachTheProgramAsATerminalSendsThem) {
    // Characters from 0x80 up are code page 437 and leave as UTF-8, so 0x82 becomes the two bytes
    // of é. Cursor and function keys become escape sequences of differing forms: F1 ends in a
    // letter, while F1 + 4, which is F5, has a number and a tilde. A key without a match gives an
    // empty string.
    const std::vector<KeyCase> cases = {
        {CharacterKey(KeyCode::Enter), "\r"},
        {CharacterKey(KeyCode::Backspace), "\x7f"},
        {CharacterKey(KeyCode::Tab), "\t"},
        {CharacterKey(KeyCode::Esc), "\x1b"},
        {CharacterKey(KeyCode::CtrlC), "\x03"},
        {CharacterKey('y'), "y"},
        {CharacterKey('Y'), "Y"},
        {CharacterKey(' '), " "},
        {CharacterKey(0x82), "\xc3\xa9"},      // é
        {CharacterKey(0x9c), "\xc2\xa3"},      // £
        {CharacterKey(0xc4), "\xe2\x94\x80"},  // box-drawing line
        {ExtendedKey(ScanCode::Up), "\x1b[A"},
        {ExtendedKey(ScanCode::Down), "\x1b[B"},
        {ExtendedKey(ScanCode::Right), "\x1b[C"},
        {ExtendedKey(ScanCode::Left), "\x1b[D"},
        {ExtendedKey(ScanCode::Home), "\x1b[H"},
        {ExtendedKey(ScanCode::End), "\x1b[F"},
        {ExtendedKey(ScanCode::Delete), "\x1b[3~"},
        {ExtendedKey(ScanCode::PageDown), "\x1b[6~"},
        {ExtendedKey(ScanCode::CtrlLeft), "\x1b[1;5D"},
        {ExtendedKey(ScanCode::F1), "\x1bOP"},
        {ExtendedKey(ScanCode::F1 + 4), "\x1b[15~"},
        {ExtendedKey(ScanCode::F10), "\x1b[21~"},
        {ExtendedKey(ScanCode::F12), "\x1b[24~"},
        {ExtendedKey(3), ""},  // a scan code no terminal key matches
    };
    for (const KeyCase& c : cases) {
        // Names the key by its numbers when a comparison fails, since the bytes alone may not tell
        // which case it was.
        SCOPED_TRACE(testing::Message()
                     << "code " << int(c.key.code) << " scan " << int(c.key.scan));
        EXPECT_EQ(KeyToTerminalBytes(c.key), c.bytes);
    }
}

}  // namespace
}  // namespace velmo
