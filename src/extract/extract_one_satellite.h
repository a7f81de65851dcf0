#pragma once

#include <string>

namespace velmo {

struct Program;

// Writes the report of the first set in the bulletin that the wanted text (upper-
// case, as typed) names, by its name or its catalog number, to the destination,
// offers a printed copy on the screen, and says what happened.
void ExtractOneSatellite(Program& program, const std::string& wantedName);

}  // namespace velmo
