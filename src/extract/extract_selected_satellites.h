#pragma once

namespace velmo {

struct Program;

// Reads the bulletin once from the top and writes the first set that each selected
// name (or catalog number) names, then says how many were found and lists the
// others. A key pressed during the search ends the run at once.
void ExtractSelectedSatellites(Program& program);

}  // namespace velmo
