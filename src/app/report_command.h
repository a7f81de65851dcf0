#pragma once

#include "app/command_line.h"
#include "app/error_stream.h"

namespace velmo {

struct Program;

// `velmo --report`: the all-satellites run, or the run over the names given (or the
// selected names of the configuration file), without a terminal. The report is the
// one the menus' file destination writes, byte for byte: to the --output file with
// CR LF, else to standard output with LF. Names that named no set, and failures, are
// told on standard error. Answers the exit status.
int RunReportCommand(Program& program, const CommandLine& commandLine, const ErrorStream& errors);

}  // namespace velmo
