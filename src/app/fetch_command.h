#pragma once

#include "app/command_line.h"
#include "app/error_stream.h"

namespace velmo {

struct Program;

// `velmo --fetch`: the download of U without a terminal, from the URL given or the
// configured packed bulletin, into the --output file or the configured text bulletin.
// One line on standard error says whether the bulletin was replaced or not modified
// (status 0); a failure is told as the other commands tell theirs (status 1). While
// the transfer runs, standard error that is a terminal shows the bytes received.
int RunFetchCommand(Program& program, const CommandLine& commandLine, const ErrorStream& errors);

}  // namespace velmo
