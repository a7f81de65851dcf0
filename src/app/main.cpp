#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/command_failure.h"
#include "app/command_line.h"
#include "app/command_runs.h"
#include "app/exit_status.h"
#include "app/start_up.h"
#include "console/program.h"
#include "platform/end_request.h"
#include "platform/failure.h"
#include "platform/file_size_signal.h"
#include "platform/host_files.h"
#include "platform/host_services.h"
#include "platform/ncurses_terminal.h"

namespace {

// Ends the program with a message once the terminal is the shell's again.
int EndWithMessage(velmo::NcursesTerminal& terminal, const char* message) {
    terminal.Restore();
    std::fprintf(stderr, "velmo: %s\n", message);
    return 1;
}

// Writes the text of --help or --version; a text that did not reach standard output
// (a full disk, a closed pipe) is a failure.
int Answer(const std::string& text) {
    try {
        velmo::WriteStandardOutput(text);
        return velmo::ExitStatus::Done;
    } catch (const velmo::Failure& failure) {
        std::fprintf(stderr, "velmo: %s\n", velmo::CommandFailureText(failure).c_str());
        return velmo::ExitStatus::Failed;
    }
}

// Answers --help and --version and refuses what cannot be done, giving the exit
// status; gives nothing when a run is to follow. Nothing here touches the terminal or
// any file.
std::optional<int> AnswerCommandLine(const velmo::CommandLine& commandLine) {
    switch (commandLine.request) {
        case velmo::CommandLineRequest::Run:
        case velmo::CommandLineRequest::Report:
        case velmo::CommandLineRequest::List:
            return std::nullopt;
        case velmo::CommandLineRequest::ShowHelp:
            return Answer(velmo::UsageText());
        case velmo::CommandLineRequest::ShowVersion:
            return Answer(velmo::VersionLine());
        case velmo::CommandLineRequest::Refuse:
            break;
    }
    std::fputs(velmo::RefusalLine(commandLine).c_str(), stderr);
    std::fputs(velmo::HelpHintLine().c_str(), stderr);
    return velmo::ExitStatus::UsageError;
}

}  // namespace

int main(int argc, char* argv[]) {
    velmo::IgnoreFileSizeSignal();
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const velmo::CommandLine commandLine = velmo::ReadCommandLine(arguments);
    if (const std::optional<int> status = AnswerCommandLine(commandLine)) {
        return *status;
    }
    if (commandLine.request != velmo::CommandLineRequest::Run) {
        return velmo::RunCommandWithoutTerminal(commandLine);
    }
    // A bulletin named for the menus must be there before the terminal is taken.
    if (!commandLine.bulletin.empty()) {
        if (const std::optional<std::string> problem =
                velmo::ReadingProblem(commandLine.bulletin)) {
            std::fprintf(stderr, "velmo: %s: %s\n", commandLine.bulletin.c_str(), problem->c_str());
            return velmo::ExitStatus::Failed;
        }
    }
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
    velmo::HostServices services(currentDirectory);
    try {
        velmo::Program program(services.With(terminal));
        const int status = velmo::RunProgram(program, commandLine.bulletin);
        // What the program wrote after its last key is shown too before it ends.
        program.console.Show();
        terminal.Restore();
        return status;
    } catch (const velmo::EndRequested& end) {
        // The program has been unwound: its files are written out and closed, and the
        // programs it started have ended. Only now is the terminal given back.
        terminal.Restore();
        // Signal 0: q or Esc while the window was too small to show anything.
        return end.signal == 0 ? 0 : 128 + end.signal;
    } catch (const std::exception& failure) {
        // A failed load of the configuration file (before the main menu's trap is
        // armed) or a terminal that cannot be used ends the program with its message.
        return EndWithMessage(terminal, failure.what());
    }
}
