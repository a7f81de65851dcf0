/*
 * Takes one command-line request to its exit status. The host services are built first, then a
 * program on a silent terminal, and the request picks the list, fetch or report command. Only the
 * building of the services is guarded here.
 */
#include "app/command_runs.h"

#include <optional>

#include "app/exit_status.h"
#include "app/fetch_command.h"
#include "app/list_command.h"
#include "app/report_command.h"
#include "console/program.h"
#include "platform/failure.h"
#include "platform/failure_wording.h"
#include "platform/host_services.h"
#include "platform/run_signals.h"
#include "platform/silent_terminal.h"

namespace velmo {

namespace {

int RunCommand(HostServices& services, RunSignals& signals, const CommandLine& commandLine,
               const ErrorStream& errors) {
    SilentTerminal terminal;
    Program program(services.On(terminal));
    const RunSignals::Listening listening(signals);
    if (commandLine.request == CommandLineRequest::List)
        return RunListCommand(program, commandLine, errors);
    if (commandLine.request == CommandLineRequest::Fetch)
        return RunFetchCommand(program, commandLine, errors);
    // Every request other than List and Fetch ends here.
    return RunReportCommand(program, commandLine, errors);
}

}  // namespace

int RunCommandWithoutTerminal(const CommandLine& commandLine, const ErrorStream& errors) {
    RunSignals signals;
    // Optional, so that it can be filled inside the try block and used after it. Declared after
    // signals, it is destroyed before them.
    std::optional<HostServices> services;
    try {
        services.emplace(signals);
    } catch (const Failure& failure) {
        errors.Message(FailureWords(failure, FailureAudience::CommandLine));
        return ExitStatus::Failed;
    }
    return RunCommand(*services, signals, commandLine, errors);
}

}  // namespace velmo
