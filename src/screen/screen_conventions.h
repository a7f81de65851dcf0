#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace velmo {

// Every title begins with the program's name; its parts follow after dashes, wide
// ones on most screens, narrow ones on the file viewer and in a report file.
inline constexpr std::string_view ProgramName = "Quennal";
inline constexpr std::string_view WideDash = "  -  ";
inline constexpr std::string_view NarrowDash = " - ";
// "Quennal" and the parts, a dash before each: ("  -  ", {"Help", "V1.0"}) gives
// "Quennal  -  Help  -  V1.0".
std::string TitleText(std::string_view dash, std::initializer_list<std::string_view> parts);
// The part that ends most titles: "V" followed by VersionText.
std::string VersionPart();

// What follows the name of something the program looked for and did not find.
inline constexpr std::string_view NotFoundText = " not found";

// Writes the text in HighlightColor on the background of NormalColors, leaves
// NormalColors current and yields the empty text for the caller's line.
std::string Highlight(Screen& screen, std::string_view text);

// A hot-key letter as menus and help show it: the text before it (ending in "["),
// the letter highlighted, then the text after it (beginning with "]"). No line end.
void WriteHotKey(Screen& screen, std::string_view before, std::string_view key,
                 std::string_view after);

// Clears the screen and writes a title on row 1 in TitleColors with its line end;
// then NormalColors.
void WriteTitleScreen(Screen& screen, std::string_view title);

void SetColors(Screen& screen, ColorPair colors);

}  // namespace velmo
