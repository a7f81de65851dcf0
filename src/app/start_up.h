#pragma once

#include <string_view>

namespace velmo {
struct Program;

// Runs the program from start-up to its end and returns the exit status. A bulletin
// named on the command line (a host path) is read instead of the configured one.
int RunProgram(Program& program, std::string_view commandLineBulletin = {});
}  // namespace velmo
