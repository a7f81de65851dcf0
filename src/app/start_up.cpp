/*
 * Takes the program from loading its settings and drawing the credits through the main menu to an
 * exit status. RunProgram does the first part and hands over to RunFromCreditsPause. A
 * BreakRequested caught in either leads to EndOnBreak; other exceptions pass to the caller.
 */
#include "app/start_up.h"

#include <csignal>

#include "app/config_file.h"
#include "app/credits_screen.h"
#include "app/exit_status.h"
#include "app/main_menu.h"
#include "console/program.h"
#include "platform/end_request.h"
#include "platform/failure.h"
#include "screen/pause_prompts.h"

namespace velmo {

namespace {
// Ctrl+C at a prompt: waiting keys are dropped, the two messages shown, and the
// program ends after one more key.
int EndOnBreak(Program& program) {
    Screen& screen = program.console.screen;
    program.console.terminal.DiscardWaitingKeys();
    // A break can come in mid-line; at column 1 no extra line end is needed.
    if (screen.RawCursorColumn() != 1)
        screen.EndLine();
    screen.WriteText("*Break*");
    screen.EndLine();
    screen.WriteText("Hit any key to return to system");
    program.console.WaitKey();
    // Closing instead would hand a partly written printer job to the printer.
    program.channels.AbandonAllChannels();
    return ExitStatus::EndedBySignal(SIGINT);
}
}  // namespace

void LoadStartSettings(Program& program, std::string_view commandLineBulletin) {
    // Reset first, so no value from before the call outlasts the load.
    program.settings = Settings{};
    LoadSettings(program);
    // Set after the load, so neither the reset nor LoadSettings can overwrite it.
    program.settings.CommandLineBulletin = commandLineBulletin;
}

int RunFromCreditsPause(Program& program) {
    try {
        PauseContinue(program.console);
        RunMainMenu(program);
        return ExitStatus::Done;
    } catch (const BreakRequested&) {
        return EndOnBreak(program);
    }
}

int RunProgram(Program& program, std::string_view commandLineBulletin) {
    try {
        LoadStartSettings(program, commandLineBulletin);
        DrawCreditsScreen(program);
    } catch (const BreakRequested&) {
        return EndOnBreak(program);
    }
    // Outside the try, as this call handles its own breaks.
    return RunFromCreditsPause(program);
}

}  // namespace velmo
