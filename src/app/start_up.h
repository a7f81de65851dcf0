#pragma once

namespace velmo {
struct Program;

// Runs the program from start-up to its end and returns the exit status.
int RunProgram(Program& program);
}  // namespace velmo
