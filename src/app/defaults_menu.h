#pragma once

namespace velmo {
struct Program;

// The defaults menu: edits the settings and the list of selected names until an
// empty selection; "S" saves them.
void RunDefaultsMenu(Program& program);
}  // namespace velmo
