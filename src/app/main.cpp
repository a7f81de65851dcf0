#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/command_runs.h"
#include "app/error_stream.h"
#include "app/exit_status.h"
#include "app/start_up.h"
#include "console/program.h"
#include "platform/end_request.h"
#include "platform/failure.h"
#include "platform/failure_wording.h"
#include "platform/file_size_signal.h"
#include "platform/host_files.h"
#include "platform/host_services.h"
#include "platform/ncurses_terminal.h"
#include "platform/process_end.h"

namespace {

// Writes the text of --help or --version; a text that did not reach standard output
// (a full disk, a closed pipe) is a failure.
int Answer(const std::string& text, const velmo::ErrorStream& errors) {
    try {
        velmo::WriteStandardOutput(text);
        return velmo::ExitStatus::Done;
    } catch (const velmo::Failure& failure) {
        errors.Message(velmo::FailureWords(failure, velmo::FailureAudience::CommandLine));
        return velmo::ExitStatus::Failed;
    }
}

// Answers --help and --version and refuses what cannot be done, giving the exit
// status; gives nothing when a run is to follow. Nothing here touches the terminal or
// any file.
std::optional<int> AnswerCommandLine(const velmo::CommandLine& commandLine,
                                     const velmo::ErrorStream& errors) {
    switch (commandLine.request) {
        case velmo::CommandLineRequest::Run:
        case velmo::CommandLineRequest::Report:
        case velmo::CommandLineRequest::List:
        case velmo::CommandLineRequest::Fetch:
            return std::nullopt;
        case velmo::CommandLineRequest::ShowHelp:
            return Answer(velmo::UsageText(), errors);
        case velmo::CommandLineRequest::ShowVersion:
            return Answer(velmo::VersionLine(), errors);
        case velmo::CommandLineRequest::Refuse:
            break;
    }
    errors.write(velmo::RefusalLine(commandLine));
    errors.write(velmo::HelpHintLine());
    return velmo::ExitStatus::UsageError;
}

// The menus on the user's terminal, until they end; answers the exit status.
int RunMenus(const std::string& bulletin, const velmo::ErrorStream& errors) {
    // The terminal answers the end check of long work; nothing reaches the terminal
    // before its first screen, so a failure of the host services still meets the
    // shell's terminal.
    velmo::NcursesTerminal terminal;
    std::optional<velmo::HostServices> services;
    try {
        services.emplace(terminal);
    } catch (const velmo::Failure& failure) {
        errors.Message(velmo::FailureWords(failure, velmo::FailureAudience::CommandLine));
        return velmo::ExitStatus::Failed;
    }
    try {
        velmo::Program program(services->On(terminal));
        const int status = velmo::RunProgram(program, bulletin);
        // What the program wrote after its last key is shown too before it ends.
        program.console.Show();
        terminal.Restore();
        return status;
    } catch (const velmo::EndRequested& end) {
        // The program has been unwound: its files are written out and closed, and the
        // programs it started have ended. Only now is the terminal given back.
        terminal.Restore();
        // Signal 0: q or Esc while the window was too small to show anything.
        return end.signal == 0 ? velmo::ExitStatus::Done
                               : velmo::ExitStatus::EndedBySignal(end.signal);
    } catch (const velmo::Failure& failure) {
        terminal.Restore();
        errors.Message(velmo::FailureWords(failure, velmo::FailureAudience::CommandLine));
        return velmo::ExitStatus::Failed;
    } catch (const std::exception& failure) {
        // A failed load of the configuration file (before the main menu's trap is
        // armed) or a terminal that cannot be used ends the program with its message,
        // once the terminal is the shell's again.
        terminal.Restore();
        errors.Message(failure.what());
        return velmo::ExitStatus::Failed;
    }
}

// Answers the command line or runs it without a terminal; nothing for the menus.
std::optional<int> RunWithoutTerminal(const velmo::CommandLine& commandLine,
                                      const velmo::ErrorStream& errors) {
    if (const std::optional<int> status = AnswerCommandLine(commandLine, errors))
        return status;
    if (commandLine.request != velmo::CommandLineRequest::Run)
        return velmo::RunCommandWithoutTerminal(commandLine, errors);
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    velmo::IgnoreFileSizeSignal();
    const velmo::ErrorStream errors = velmo::StandardErrorStream();
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const velmo::CommandLine commandLine = velmo::ReadCommandLine(arguments);
    // A run without a terminal has closed everything of its own when it answers.
    if (const std::optional<int> status = RunWithoutTerminal(commandLine, errors))
        velmo::EndProcess(*status);
    // A bulletin named for the menus must be there before the terminal is taken.
    if (!commandLine.bulletin.empty()) {
        if (const std::optional<std::string> problem =
                velmo::ReadingProblem(commandLine.bulletin)) {
            errors.Message(commandLine.bulletin + ": " + *problem);
            return velmo::ExitStatus::Failed;
        }
    }
    if (!velmo::NcursesTerminal::Available()) {
        errors.Message("standard input and output must be a terminal");
        return velmo::ExitStatus::Failed;
    }
    return RunMenus(commandLine.bulletin, errors);
}
