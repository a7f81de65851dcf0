#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/config_file.h"
#include "app/program.h"
#include "app/start_up.h"
#include "platform/dos_names.h"
#include "platform/lp_printer.h"
#include "platform/ncurses_terminal.h"
#include "platform/pty_process_runner.h"
#include "platform/system_clock.h"

namespace {

// Ends the program with a message once the terminal is the shell's again.
int EndWithMessage(velmo::NcursesTerminal& terminal, const char* message) {
    terminal.Restore();
    std::fprintf(stderr, "velmo: %s\n", message);
    return 1;
}

}  // namespace

int main() {
    if (!velmo::NcursesTerminal::Available()) {
        std::fputs("velmo: standard input and output must be a terminal\n", stderr);
        return 1;
    }
    std::error_code error;
    const std::filesystem::path currentDirectory = std::filesystem::current_path(error);
    if (error) {
        std::fprintf(stderr, "velmo: cannot read the current directory: %s\n",
                     error.message().c_str());
        return 1;
    }

    velmo::NcursesTerminal terminal;
    velmo::SystemClock clock;
    velmo::LpPrinter printer;
    velmo::PtyProcessRunner processes;
    velmo::DosNames names("/", currentDirectory);
    try {
        velmo::Program program(velmo::Host{terminal, clock, printer, processes, names});
        const int status = velmo::RunProgram(program);
        // What the program wrote after its last key is shown too before it ends.
        terminal.Present(program.console.screen);
        terminal.Restore();
        return status;
    } catch (const velmo::ConfigLoadFailure& failure) {
        // Loading runs before the main menu's trap: its failure ends the program.
        return EndWithMessage(terminal, failure.what());
    } catch (const std::exception& failure) {
        return EndWithMessage(terminal, failure.what());
    }
}
