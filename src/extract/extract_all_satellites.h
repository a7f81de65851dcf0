#pragma once

namespace velmo {

struct Program;

// Walks the whole bulletin and writes the report of every set in it, in bulletin
// order, taking every short line as the name line of the next set. A key pressed
// between sets ends the run at once.
void ExtractAllSatellites(Program& program);

}  // namespace velmo
