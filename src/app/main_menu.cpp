#include "app/main_menu.h"

#include <new>

#include "app/defaults_menu.h"
#include "console/program.h"
#include "platform/failure.h"
#include "console/prompt.h"
#include "console/screen_conventions.h"
#include "console/text_rules.h"
#include "extract/extract_all_satellites.h"
#include "extract/extract_one_satellite.h"
#include "extract/extract_selected_satellites.h"
#include "utilities/help_pages.h"
#include "utilities/unpack_bulletin.h"
#include "utilities/view_files.h"

namespace velmo {

namespace {

void WriteHotKeyRow(Screen& screen, std::string_view before, std::string_view key,
                    std::string_view after) {
    WriteHotKey(screen, before, key, after);
    screen.EndLine();
}

void RunMainMenuPass(Program& program, std::string& selection) {
    program.console.screen.SetScrollRegion();
    selection.clear();
    while (selection.empty()) {
        DrawMainMenu(program);
        selection = UpperCase(PromptText(program.console, "Selection: "));
    }
    program.console.screen.EndLine();
    DispatchSelection(program, selection);
}

}  // namespace

void DrawMainMenu(Program& program) {
    Screen& screen = program.console.screen;
    const Settings& settings = program.settings;
    SetColors(screen, NormalColors);
    WriteTitleScreen(screen, TitleText(WideDash, {"Main Menu", VersionPart()}));
    screen.EndLine();
    screen.EndLine();
    WriteHotKey(screen, "     [", "U", "]npack Bulletin Element File ");
    Highlight(screen, settings.PackedBulletinPath());
    screen.EndLine();
    screen.EndLine();
    screen.WriteText("     Extract elements from ");
    Highlight(screen, settings.BulletinPath());
    screen.WriteText(" to ");
    Highlight(screen, settings.Destination);
    screen.EndLine();
    WriteHotKeyRow(screen, "        [", "A", "]ll satellites");
    WriteHotKeyRow(screen, "        [", "S", "]elected satellites");
    WriteHotKeyRow(screen, "        [", "O", "]ne satellite");
    screen.EndLine();
    WriteHotKeyRow(screen, "     Set Program [", "D", "]efaults");
    screen.EndLine();
    WriteHotKeyRow(screen, "     [", "V", "]iew a file");
    screen.EndLine();
    WriteHotKeyRow(screen, "     [", "H", "]elp");
    screen.EndLine();
    WriteHotKeyRow(screen, "     [", "Q", "]uit");
    screen.EndLine();
}

void DispatchSelection(Program& program, const std::string& selection) {
    if (selection == "D") {
        RunDefaultsMenu(program);
    } else if (selection == "U") {
        UnpackBulletin(program);
    } else if (selection == "V") {
        ViewFiles(program);
    } else if (selection == "H") {
        ShowHelp(program.console);
    } else if (selection == "A") {
        ExtractAllSatellites(program);
    } else if (selection == "S") {
        ExtractSelectedSatellites(program);
    } else if (selection == "O") {
        std::string wantedName = UpperCase(PromptText(program.console, "Satellite Name: "));
        if (!wantedName.empty())
            ExtractOneSatellite(program, wantedName);
    }
}

void RunMainMenu(Program& program) {
    std::string selection;
    while (selection != "Q") {
        // The failure trap: the abandoned operation's channels are closed and the
        // menu comes back with no message, as often as failures occur.
        try {
            RunMainMenuPass(program, selection);
        } catch (const Failure&) {
            program.channels.CloseAllChannels();
        } catch (const std::bad_alloc&) {
            program.channels.CloseAllChannels();
        }
    }
    program.channels.CloseAllChannels();
}

}  // namespace velmo
