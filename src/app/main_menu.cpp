#include "app/main_menu.h"

#include <new>
#include <string>
#include <vector>

#include "app/defaults_menu.h"
#include "app/failure_line.h"
#include "console/bulletin_url.h"
#include "console/program.h"
#include "extract/extract_all_satellites.h"
#include "extract/extract_one_satellite.h"
#include "extract/extract_selected_satellites.h"
#include "platform/failure.h"
#include "platform/failure_report.h"
#include "platform/text_rules.h"
#include "screen/prompt.h"
#include "screen/screen_conventions.h"
#include "screen/screen_rows.h"
#include "utilities/help_pages.h"
#include "utilities/unpack_bulletin.h"
#include "utilities/view_files.h"

namespace velmo {

namespace {

// What a selection asks of the main menu: to come back, or to end the program.
enum class MenuChoice { Stay, Quit };

// "O": the satellite's name is asked for first; an empty name runs nothing.
void AskForOneSatellite(Program& program) {
    std::string wantedName = UpperCase(PromptText(program.console, "Satellite Name: "));
    if (!wantedName.empty())
        ExtractOneSatellite(program, wantedName);
}

void ShowHelpPages(Program& program) {
    ShowHelp(program.console);
}

// Row 4 names the packed bulletin after "     [U]npack Bulletin Element File ", which
// leaves 44 columns; a URL longer than that is shortened to stay on the row.
constexpr size_t PackedBulletinColumns = 44;
std::string PackedBulletinShown(const Settings& settings) {
    std::string packed = settings.PackedBulletinPath();
    return IsBulletinUrl(packed) ? ShortenedToFit(packed, PackedBulletinColumns) : packed;
}

// Rows 2 to 18 of the main menu, and the operation each hot key selects.
std::vector<MenuRow> MainMenuRows(const Settings& settings) {
    return {
        {},
        {},
        {{Plain("     ["), HotKey("U"), Plain("]npack Bulletin Element File "),
          Highlighted(PackedBulletinShown(settings))},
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
        {{Plain("     ["), HotKey("Q"), Plain("]uit")}, nullptr, true},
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

// Runs the operation of the row the selection names; a selection that names no row
// runs nothing.
MenuChoice RunSelection(Program& program, const std::vector<MenuRow>& rows,
                        std::string_view selection) {
    const MenuRow* row = FindMenuRow(rows, selection);
    if (row == nullptr)
        return MenuChoice::Stay;
    if (row->endsMenu)
        return MenuChoice::Quit;
    if (row->run != nullptr)
        row->run(program);
    return MenuChoice::Stay;
}

// Draws the main-menu screen from a cleared screen.
void DrawMainMenu(Screen& screen, const std::vector<MenuRow>& rows) {
    SetColors(screen, NormalColors);
    WriteTitleScreen(screen, TitleText(WideDash, {"Main Menu", VersionPart()}));
    for (const MenuRow& row : rows)
        WriteRow(screen, row.pieces);
}

MenuChoice RunMainMenuPass(Program& program, std::string& failureLine) {
    program.console.screen.SetScrollRegion();
    // The rows are made once a pass: the answers to the prompt change no setting.
    const std::vector<MenuRow> rows = MainMenuRows(program.settings);
    std::string selection;
    while (selection.empty()) {
        DrawMainMenu(program.console.screen, rows);
        ShowLastFailure(program, failureLine);
        selection = UpperCase(PromptText(program.console, "Selection: "));
    }
    program.console.screen.EndLine();
    return RunSelection(program, rows, selection);
}

}  // namespace

void RunMainMenu(Program& program) {
    MenuChoice choice = MenuChoice::Stay;
    std::string failureLine;
    while (choice != MenuChoice::Quit) {
        // The failure trap: the abandoned operation's channels are closed and the
        // menu comes back, as often as failures occur, with one line that says why.
        try {
            choice = RunMainMenuPass(program, failureLine);
        } catch (const Failure& failure) {
            program.channels.CloseAllChannels();
            failureLine = FailureLine(failure);
            ReportFailureLine(failureLine);
        } catch (const std::bad_alloc&) {
            program.channels.CloseAllChannels();
            failureLine = FailureLine(Failure(FailureKind::OutOfMemory));
            ReportFailureLine(failureLine);
        }
    }
    program.channels.CloseAllChannels();
}

}  // namespace velmo
