#include "app/main_menu.h"

#include <new>
#include <string>
#include <vector>

#include "app/defaults_menu.h"
#include "app/failure_line.h"
#include "console/program.h"
#include "console/prompt.h"
#include "console/screen_conventions.h"
#include "console/screen_rows.h"
#include "extract/extract_all_satellites.h"
#include "extract/extract_one_satellite.h"
#include "extract/extract_selected_satellites.h"
#include "platform/failure.h"
#include "platform/failure_report.h"
#include "platform/text_rules.h"
#include "utilities/help_pages.h"
#include "utilities/unpack_bulletin.h"
#include "utilities/view_files.h"

namespace velmo {

namespace {

// The selection that ends the program; its row has no operation.
constexpr std::string_view QuitKey = "Q";

// "O": the satellite's name is asked for first; an empty name runs nothing.
void AskForOneSatellite(Program& program) {
    std::string wantedName = UpperCase(PromptText(program.console, "Satellite Name: "));
    if (!wantedName.empty())
        ExtractOneSatellite(program, wantedName);
}

void ShowHelpPages(Program& program) {
    ShowHelp(program.console);
}

// Rows 2 to 18 of the main menu, and the operation each hot key selects.
std::vector<MenuRow> MainMenuRows(const Settings& settings) {
    return {
        {},
        {},
        {{Plain("     ["), HotKey("U"), Plain("]npack Bulletin Element File "),
          Highlighted(settings.PackedBulletinPath())},
         UnpackBulletin},
        {},
        {{Plain("     Extract elements from "), Highlighted(settings.BulletinPath()), Plain(" to "),
          Highlighted(settings.Destination)}},
        {{Plain("        ["), HotKey("A"), Plain("]ll satellites")}, ExtractAllSatellites},
        {{Plain("        ["), HotKey("S"), Plain("]elected satellites")},
         ExtractSelectedSatellites},
        {{Plain("        ["), HotKey("O"), Plain("]ne satellite")}, AskForOneSatellite},
        {},
        {{Plain("     Set Program ["), HotKey("D"), Plain("]efaults")}, RunDefaultsMenu},
        {},
        {{Plain("     ["), HotKey("V"), Plain("]iew a file")}, ViewFiles},
        {},
        {{Plain("     ["), HotKey("H"), Plain("]elp")}, ShowHelpPages},
        {},
        {{Plain("     ["), HotKey(QuitKey), Plain("]uit")}},
        {},
    };
}

// The failure line stays on the menu until the next key is read.
void ShowLastFailure(Program& program, std::string& failureLine) {
    if (failureLine.empty())
        return;
    Screen& screen = program.console.screen;
    ShowFailureLine(screen, failureLine);
    program.console.afterNextKey = [&screen] { ClearFailureLine(screen); };
    failureLine.clear();
}

void RunMainMenuPass(Program& program, std::string& selection, std::string& failureLine) {
    program.console.screen.SetScrollRegion();
    selection.clear();
    while (selection.empty()) {
        DrawMainMenu(program);
        ShowLastFailure(program, failureLine);
        selection = UpperCase(PromptText(program.console, "Selection: "));
    }
    program.console.screen.EndLine();
    DispatchSelection(program, selection);
}

}  // namespace

void DrawMainMenu(Program& program) {
    Screen& screen = program.console.screen;
    SetColors(screen, NormalColors);
    WriteTitleScreen(screen, TitleText(WideDash, {"Main Menu", VersionPart()}));
    for (const MenuRow& row : MainMenuRows(program.settings))
        WriteRow(screen, row.pieces);
}

void DispatchSelection(Program& program, const std::string& selection) {
    if (auto run = FindMenuOperation(MainMenuRows(program.settings), selection))
        run(program);
}

void RunMainMenu(Program& program) {
    std::string selection;
    std::string failureLine;
    while (selection != QuitKey) {
        // The failure trap: the abandoned operation's channels are closed and the
        // menu comes back, as often as failures occur, with one line that says why.
        try {
            RunMainMenuPass(program, selection, failureLine);
        } catch (const Failure& failure) {
            program.channels.CloseAllChannels();
            failureLine = FailureLine(failure);
            ReportFailureLine(failureLine);
        } catch (const std::bad_alloc&) {
            program.channels.CloseAllChannels();
            failureLine = FailureLine(FailureText::OutOfMemory);
            ReportFailureLine(failureLine);
        }
    }
    program.channels.CloseAllChannels();
}

}  // namespace velmo
