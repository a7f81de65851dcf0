#pragma once

namespace velmo {
struct Program;

// The credits screen shown once at start-up, drawn up to its pause (see
// PauseContinue), which the caller then shows.
void DrawCreditsScreen(Program& program);
}  // namespace velmo
