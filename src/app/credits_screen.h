#pragma once

namespace velmo {
struct Program;

// The credits screen shown once at start-up; returns after its pause.
void ShowCreditsScreen(Program& program);
}  // namespace velmo
