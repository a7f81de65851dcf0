#pragma once

#include <cstdint>

namespace velmo {

// A key as the PC keyboard reports it: a character code, or, for a key without
// one (function and cursor keys), code 0 and the key's scan code. Ctrl+letter keys
// arrive as codes 1 to 26, Enter as 13, Backspace as 8, Tab as 9 and Esc as 27.
struct Key {
    uint8_t code = 0;
    uint8_t scan = 0;
    constexpr bool IsExtended() const { return code == 0; }
    friend bool operator==(const Key&, const Key&) = default;
};

namespace KeyCode {
inline constexpr uint8_t CtrlB = 2;
inline constexpr uint8_t CtrlC = 3;
inline constexpr uint8_t CtrlE = 5;
inline constexpr uint8_t CtrlF = 6;
inline constexpr uint8_t Backspace = 8;
inline constexpr uint8_t Tab = 9;
inline constexpr uint8_t CtrlK = 11;
inline constexpr uint8_t Enter = 13;
inline constexpr uint8_t CtrlN = 14;
inline constexpr uint8_t CtrlR = 18;
inline constexpr uint8_t CtrlU = 21;
inline constexpr uint8_t Esc = 27;
}  // namespace KeyCode

namespace ScanCode {
inline constexpr uint8_t F1 = 59;  // F1 to F10 are 59 to 68
inline constexpr uint8_t F10 = 68;
inline constexpr uint8_t Home = 71;
inline constexpr uint8_t Up = 72;
inline constexpr uint8_t PageUp = 73;
inline constexpr uint8_t Left = 75;
inline constexpr uint8_t Right = 77;
inline constexpr uint8_t End = 79;
inline constexpr uint8_t Down = 80;
inline constexpr uint8_t PageDown = 81;
inline constexpr uint8_t Insert = 82;
inline constexpr uint8_t Delete = 83;
inline constexpr uint8_t CtrlLeft = 115;
inline constexpr uint8_t CtrlRight = 116;
inline constexpr uint8_t CtrlEnd = 117;
inline constexpr uint8_t CtrlPageDown = 118;
inline constexpr uint8_t CtrlHome = 119;
inline constexpr uint8_t CtrlPageUp = 132;
inline constexpr uint8_t F11 = 133;
inline constexpr uint8_t F12 = 134;
}  // namespace ScanCode

inline constexpr Key CharacterKey(uint8_t code) {
    return Key{code, 0};
}
inline constexpr Key ExtendedKey(uint8_t scan) {
    return Key{0, scan};
}

}  // namespace velmo
