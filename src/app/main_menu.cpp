#include "app/main_menu.h"

#include <new>
#include <string>
#include <utility>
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

// What the main menu shows of the settings.
struct ShownSettings {
    std::string packedBulletin;
    std::string bulletin;
    std::string destination;
    friend bool operator==(const ShownSettings&, const ShownSettings&) = default;
};

ShownSettings ShownOf(const Settings& settings) {
    return {PackedBulletinShown(settings), settings.BulletinPath(), settings.Destination};
}

// Rows 2 to 18 of the main menu, and the operation each hot key selects. The rows are
// made in place: a braced list of rows would copy each row and each piece again.
std::vector<MenuRow> MainMenuRows(const ShownSettings& shown) {
    std::vector<MenuRow> rows;
    rows.reserve(17);
    const auto row = [&rows](ScreenRow pieces = {}, void (*run)(Program&) = nullptr,
                             bool endsMenu = false) {
        rows.push_back({std::move(pieces), run, endsMenu});
    };
    row();
    row();
    row(RowOf(Plain("     ["), HotKey("U"), Plain("]npack Bulletin Element File "),
              Highlighted(shown.packedBulletin)),
        UnpackBulletin);
    row();
    row(RowOf(Plain("     Extract elements from "), Highlighted(shown.bulletin), Plain(" to "),
              Highlighted(shown.destination)));
    row(RowOf(Plain("        ["), HotKey("A"), Plain("]ll satellites")), ExtractAllSatellites);
    row(RowOf(Plain("        ["), HotKey("S"), Plain("]elected satellites")),
        ExtractSelectedSatellites);
    row(RowOf(Plain("        ["), HotKey("O"), Plain("]ne satellite")), AskForOneSatellite);
    row();
    row(RowOf(Plain("     Set Program ["), HotKey("D"), Plain("]efaults")), RunDefaultsMenu);
    row();
    row(RowOf(Plain("     ["), HotKey("V"), Plain("]iew a file")), ViewFiles);
    row();
    row(RowOf(Plain("     ["), HotKey("H"), Plain("]elp")), ShowHelpPages);
    row();
    row(RowOf(Plain("     ["), HotKey("Q"), Plain("]uit")), nullptr, true);
    row();
    return rows;
}

// The main menu's rows and the settings they show. The menu comes back after every
// selection, and its rows are made again only when a setting they show has changed.
struct MainMenuTable {
    ShownSettings shown;
    std::vector<MenuRow> rows;
};

const std::vector<MenuRow>& RowsFor(const Settings& settings, MainMenuTable& table) {
    ShownSettings shown = ShownOf(settings);
    if (table.rows.empty() || shown != table.shown) {
        table.rows = MainMenuRows(shown);
        table.shown = std::move(shown);
    }
    return table.rows;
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

MenuChoice RunMainMenuPass(Program& program, std::string& failureLine, MainMenuTable& table) {
    program.console.screen.SetScrollRegion();
    // The answers to the prompt change no setting; the selection's operation may.
    const std::vector<MenuRow>& rows = RowsFor(program.settings, table);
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
    MainMenuTable table;
    while (choice != MenuChoice::Quit) {
        // The failure trap: the abandoned operation's channels are closed and the
        // menu comes back, as often as failures occur, with one line that says why.
        try {
            choice = RunMainMenuPass(program, failureLine, table);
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
