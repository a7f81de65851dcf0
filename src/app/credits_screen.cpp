#include "app/credits_screen.h"

#include <array>
#include <string_view>

#include "console/program.h"
#include "console/pause_prompts.h"
#include "console/screen_conventions.h"

namespace velmo {

namespace {
// Rows 1 to 16 of the credits screen; the pause stands on row 25.
constexpr std::array<std::string_view, 16> CreditsRows = {
    "",
    "",
    "",
    "               Quennal  -  VELMO.EXE",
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

void ShowCreditsScreen(Program& program) {
    Screen& screen = program.console.screen;
    SetColors(screen, NormalColors);
    screen.ClearRegion();
    for (std::string_view row : CreditsRows) {
        screen.WriteText(row);
        screen.EndLine();
    }
    PauseContinue(program.console);
}

}  // namespace velmo
