#pragma once

#include <string_view>

namespace velmo {
struct Program;

// Runs the program from start-up to its end and returns the exit status. A bulletin
// named on the command line (a host path) is read instead of the configured one.
int RunProgram(Program& program, std::string_view commandLineBulletin = {});

// The two halves of RunProgram: the settings as the program starts with them (the
// configuration file read, the bulletin of the command line), and the rest, from the
// credits screen to the end. The key fuzz target loads the settings once and starts
// every input at the credits screen with a copy of them.
void LoadStartSettings(Program& program, std::string_view commandLineBulletin = {});
int RunFromCredits(Program& program);
}  // namespace velmo
