#pragma once

#include <string>

namespace velmo {
struct Program;

// Draws the main-menu screen from a cleared screen.
void DrawMainMenu(Program& program);

// Runs the main menu until "Q", catching every failure of the operation it started
// in the failure trap.
void RunMainMenu(Program& program);

// Runs the operation of one selection; a selection that matches nothing runs nothing.
void DispatchSelection(Program& program, const std::string& selection);
}  // namespace velmo
