#pragma once

namespace velmo {

struct Program;

// Walks the whole bulletin and writes the report of every set in it, in bulletin
// order, each under its own name; lines that belong to no set are passed over. A
// key pressed between sets ends the run at once.
void ExtractAllSatellites(Program& program);

}  // namespace velmo
