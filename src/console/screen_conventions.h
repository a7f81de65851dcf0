#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"

namespace velmo {

// Writes the text in HighlightColor on the background of NormalColors, leaves
// NormalColors current and yields the empty text for the caller's line.
std::string Highlight(Screen& screen, std::string_view text);

// A hot-key letter as menus and help show it: the text before it (ending in "["),
// the letter highlighted, then the text after it (beginning with "]"). No line end.
void WriteHotKey(Screen& screen, std::string_view before, std::string_view key,
                 std::string_view after);

// Clears the screen and writes a title on row 1 in TitleColors, followed by
// VersionText when withVersion is set, with its line end; then NormalColors.
void WriteTitleScreen(Screen& screen, std::string_view title, bool withVersion);

void SetColors(Screen& screen, ColorPair colors);

}  // namespace velmo
