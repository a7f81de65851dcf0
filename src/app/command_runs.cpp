#include "app/command_runs.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/exit_status.h"
#include "app/list_command.h"
#include "app/report_command.h"
#include "console/program.h"
#include "platform/host_files.h"
#include "platform/host_services.h"
#include "platform/run_signals.h"
#include "platform/silent_terminal.h"

namespace velmo {

int RunCommandWithoutTerminal(const CommandLine& commandLine) {
    ErrorStream errors{[](std::string_view text) {
                           std::fwrite(text.data(), 1, text.size(), stderr);
                           std::fflush(stderr);
                       },
                       StandardErrorIsTerminal()};
    std::error_code error;
    const std::filesystem::path currentDirectory = std::filesystem::current_path(error);
    if (error) {
        errors.Message("cannot read the current directory: " + error.message());
        return ExitStatus::Failed;
    }
    SilentTerminal terminal;
    HostServices services(currentDirectory);
    Program program(services.With(terminal));
    const RunSignals signals;
    if (commandLine.request == CommandLineRequest::List)
        return RunListCommand(program, commandLine, errors);
    return RunReportCommand(program, commandLine, errors);
}

}  // namespace velmo
