#pragma once

#include "app/command_line.h"
#include "app/error_stream.h"

namespace velmo {

// Runs --report, --list or --fetch on the host's services, with a terminal that shows nothing
// and never waits; answers the exit status. Messages go to the error stream.
int RunCommandWithoutTerminal(const CommandLine& commandLine, const ErrorStream& errors);

}  // namespace velmo
