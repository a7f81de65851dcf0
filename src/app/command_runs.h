#pragma once

#include "app/command_line.h"

namespace velmo {

// Runs --report, --list or --fetch on the host's services, with a terminal that shows nothing
// and never waits; answers the exit status.
int RunCommandWithoutTerminal(const CommandLine& commandLine);

}  // namespace velmo
