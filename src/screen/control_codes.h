#pragma once

#include <cstdint>

namespace velmo {

// The control characters of the code page that the screen and the programs shown
// on it act on.
namespace ControlCode {
inline constexpr uint8_t Bell = 7;
inline constexpr uint8_t Backspace = 8;
inline constexpr uint8_t Tab = 9;
inline constexpr uint8_t LineFeed = 10;
inline constexpr uint8_t Home = 11;  // cursor to the top of the scrolling region
inline constexpr uint8_t FormFeed = 12;
inline constexpr uint8_t CarriageReturn = 13;
inline constexpr uint8_t Cancel = 24;
inline constexpr uint8_t Substitute = 26;  // Ctrl+Z, which also ends a text file's data
inline constexpr uint8_t Escape = 27;
inline constexpr uint8_t CursorRight = 28;
inline constexpr uint8_t CursorLeft = 29;
inline constexpr uint8_t CursorUp = 30;
inline constexpr uint8_t CursorDown = 31;
inline constexpr uint8_t Delete = 127;
}  // namespace ControlCode

}  // namespace velmo
