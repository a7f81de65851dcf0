#pragma once

namespace velmo {
struct Program;

// Draws the main-menu screen from a cleared screen.
void DrawMainMenu(Program& program);

// Runs the main menu until "Q", catching every failure of the operation it started
// in the failure trap.
void RunMainMenu(Program& program);
}  // namespace velmo
