/*
 * Draws the credits text from the top of the screen downwards, moving only by line ends. The row
 * numbers therefore hold only while the loop over the empty rows, the title and the table of rows
 * keep their order and their lengths.
 */
#include "app/credits_screen.h"

#include <array>
#include <string_view>

#include "console/program.h"
#include "screen/screen_conventions.h"

namespace velmo {

namespace {
// Rows 1 to 3 are empty, row 4 holds the title indented by 15 blanks, rows 5 to 16
// follow; the pause stands on row 25.
constexpr int TitleRow = 4;
constexpr int TitleIndent = 15;
constexpr std::array<std::string_view, 12> CreditsRows = {
    "",
    "                     Satellite element extraction for NASA two-line bulletins.",
    "                     Free to use, copy and share; no warranty of any kind.",
    "                     Keep this notice with every copy you pass on.",
    "",
    "",
    "          Questions, reports of faults and suggestions:",
    "",
    "                     the VELMO project",
    "                     by the issue tracker of its repository",
    "                     or by a note left with the copy you received",
    "                     answers come as time allows",
};
}  // namespace

void DrawCreditsScreen(Program& program) {
    Screen& screen = program.console.screen;
    SetColors(screen, NormalColors);
    screen.ClearRegion();
    // Three line ends, for rows 1 to 3, bring the cursor to the title's row.
    for (int row = 1; row < TitleRow; ++row)
        screen.EndLine();
    screen.WriteText(std::string(TitleIndent, ' ') + TitleText(WideDash, {"VELMO.EXE"}));
    screen.EndLine();
    // Twelve line ends from row 5 leave the cursor on row 17, above the pause.
    for (std::string_view row : CreditsRows) {
        screen.WriteText(row);
        screen.EndLine();
    }
}

}  // namespace velmo
