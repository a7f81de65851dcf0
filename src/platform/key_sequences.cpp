/*
 * Supplies the two lookup tables that turn terminal input into keys: one from the exact bytes a
 * terminal sends, the other from terminfo capability names. KeyDecoder copies the first when it is
 * constructed, and its AddSequence can then replace or extend entries. Both tables are built on
 * their first call and do not change afterwards, so the references handed out stay valid while the
 * program runs.
 */
#include "platform/key_sequences.h"

namespace velmo {

namespace {
constexpr Key Extended(uint8_t scan) {
    return ExtendedKey(scan);
}
// The scan codes of the function keys fall into two runs: F10 is 59 + 10 - 1 = 68, while F11
// starts again at 133 and F12 is 134. The number must be 1 to 12; the tables below pass no other.
constexpr uint8_t F(int number) {
    return number <= 10 ? static_cast<uint8_t>(ScanCode::F1 + number - 1)
                        : static_cast<uint8_t>(ScanCode::F11 + number - 11);
}
}  // namespace

// KeyDecoder takes a full match before it looks for longer entries, so no sequence may be the
// beginning of another: an entry ESC [ 1 would hide both ESC [ 1 ~ and ESC [ 1 1 ~. The entries
// ESC [ [ A to E also keep the decoder waiting after the second [, which it would otherwise take
// as the end of an unknown sequence, leaving the letter to be typed. Several sequences may share
// one key.
const std::vector<KeySequence>& CommonKeySequences() {
    // The entries are views of string literals, which last as long as the program, so the table
    // owns no bytes.
    static const std::vector<KeySequence> table = {
        // Cursor keys: normal mode, application mode.
        {"\x1b[A", Extended(ScanCode::Up)},
        {"\x1b[B", Extended(ScanCode::Down)},
        {"\x1b[C", Extended(ScanCode::Right)},
        {"\x1b[D", Extended(ScanCode::Left)},
        {"\x1bOA", Extended(ScanCode::Up)},
        {"\x1bOB", Extended(ScanCode::Down)},
        {"\x1bOC", Extended(ScanCode::Right)},
        {"\x1bOD", Extended(ScanCode::Left)},
        // Home and End: xterm both modes, vt220 (tmux, screen, Linux console), rxvt.
        {"\x1b[H", Extended(ScanCode::Home)},
        {"\x1b[F", Extended(ScanCode::End)},
        {"\x1bOH", Extended(ScanCode::Home)},
        {"\x1bOF", Extended(ScanCode::End)},
        {"\x1b[1~", Extended(ScanCode::Home)},
        {"\x1b[4~", Extended(ScanCode::End)},
        {"\x1b[7~", Extended(ScanCode::Home)},
        {"\x1b[8~", Extended(ScanCode::End)},
        // The editing block.
        {"\x1b[2~", Extended(ScanCode::Insert)},
        {"\x1b[3~", Extended(ScanCode::Delete)},
        {"\x1b[5~", Extended(ScanCode::PageUp)},
        {"\x1b[6~", Extended(ScanCode::PageDown)},
        // Ctrl with a cursor key: xterm and tmux, then rxvt.
        {"\x1b[1;5D", Extended(ScanCode::CtrlLeft)},
        {"\x1b[1;5C", Extended(ScanCode::CtrlRight)},
        {"\x1b[1;5H", Extended(ScanCode::CtrlHome)},
        {"\x1b[1;5F", Extended(ScanCode::CtrlEnd)},
        {"\x1b[5;5~", Extended(ScanCode::CtrlPageUp)},
        {"\x1b[6;5~", Extended(ScanCode::CtrlPageDown)},
        {"\x1b[1;5~", Extended(ScanCode::CtrlHome)},
        {"\x1b[4;5~", Extended(ScanCode::CtrlEnd)},
        {"\x1bOd", Extended(ScanCode::CtrlLeft)},
        {"\x1bOc", Extended(ScanCode::CtrlRight)},
        {"\x1b[7^", Extended(ScanCode::CtrlHome)},
        {"\x1b[8^", Extended(ScanCode::CtrlEnd)},
        {"\x1b[5^", Extended(ScanCode::CtrlPageUp)},
        {"\x1b[6^", Extended(ScanCode::CtrlPageDown)},
        // Function keys: xterm F1-F4, vt220 and rxvt F1-F4, Linux console F1-F5.
        {"\x1bOP", Extended(F(1))},
        {"\x1bOQ", Extended(F(2))},
        {"\x1bOR", Extended(F(3))},
        {"\x1bOS", Extended(F(4))},
        {"\x1b[11~", Extended(F(1))},
        {"\x1b[12~", Extended(F(2))},
        {"\x1b[13~", Extended(F(3))},
        {"\x1b[14~", Extended(F(4))},
        {"\x1b[[A", Extended(F(1))},
        {"\x1b[[B", Extended(F(2))},
        {"\x1b[[C", Extended(F(3))},
        {"\x1b[[D", Extended(F(4))},
        {"\x1b[[E", Extended(F(5))},
        {"\x1b[15~", Extended(F(5))},
        {"\x1b[17~", Extended(F(6))},
        {"\x1b[18~", Extended(F(7))},
        {"\x1b[19~", Extended(F(8))},
        {"\x1b[20~", Extended(F(9))},
        {"\x1b[21~", Extended(F(10))},
        {"\x1b[23~", Extended(F(11))},
        {"\x1b[24~", Extended(F(12))},
        // The keypad's Enter in application mode.
        {"\x1bOM", CharacterKey(KeyCode::Enter)},
    };
    return table;
}

// Pairs names with keys and holds no bytes, since those differ from terminal to terminal. The
// names with capitals and a final 5 are the Ctrl forms, like the 5 in ESC [ 1 ; 5 D above.
const std::vector<KeyCapability>& KeyCapabilities() {
    static const std::vector<KeyCapability> table = {
        {"kcuu1", Extended(ScanCode::Up)},
        {"kcud1", Extended(ScanCode::Down)},
        {"kcub1", Extended(ScanCode::Left)},
        {"kcuf1", Extended(ScanCode::Right)},
        {"khome", Extended(ScanCode::Home)},
        {"kend", Extended(ScanCode::End)},
        {"kich1", Extended(ScanCode::Insert)},
        {"kdch1", Extended(ScanCode::Delete)},
        {"kpp", Extended(ScanCode::PageUp)},
        {"knp", Extended(ScanCode::PageDown)},
        {"kLFT5", Extended(ScanCode::CtrlLeft)},
        {"kRIT5", Extended(ScanCode::CtrlRight)},
        {"kHOM5", Extended(ScanCode::CtrlHome)},
        {"kEND5", Extended(ScanCode::CtrlEnd)},
        {"kPRV5", Extended(ScanCode::CtrlPageUp)},
        {"kNXT5", Extended(ScanCode::CtrlPageDown)},
        {"kf1", Extended(F(1))},
        {"kf2", Extended(F(2))},
        {"kf3", Extended(F(3))},
        {"kf4", Extended(F(4))},
        {"kf5", Extended(F(5))},
        {"kf6", Extended(F(6))},
        {"kf7", Extended(F(7))},
        {"kf8", Extended(F(8))},
        {"kf9", Extended(F(9))},
        {"kf10", Extended(F(10))},
        {"kf11", Extended(F(11))},
        {"kf12", Extended(F(12))},
    };
    return table;
}

}  // namespace velmo
