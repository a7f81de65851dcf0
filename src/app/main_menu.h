#pragma once

namespace velmo {
struct Program;

// Runs the main menu until "Q", catching every failure of the operation it started
// in the failure trap.
void RunMainMenu(Program& program);
}  // namespace velmo
