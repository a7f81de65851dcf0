#pragma once

#include <string_view>

namespace velmo {
struct Program;

// Runs the program from start-up to its end and returns the exit status. A bulletin
// named on the command line (a host path) is read instead of the configured one.
int RunProgram(Program& program, std::string_view commandLineBulletin = {});

// The pieces of RunProgram: the settings as the program starts with them (the
// configuration file read, the bulletin of the command line), the credits screen drawn
// (credits_screen.h), and the rest, from the credits screen's pause to the end. Until
// the pause no key is read, so the key fuzz target makes the first two once and starts
// every input at the pause with a copy of the settings and the screen.
void LoadStartSettings(Program& program, std::string_view commandLineBulletin = {});
int RunFromCreditsPause(Program& program);
}  // namespace velmo
