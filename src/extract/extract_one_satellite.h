#pragma once

#include <string>

namespace velmo {

struct Program;

// Writes the report of the first set in the bulletin whose name line carries the
// wanted name (upper-case, as typed) to the destination, offers a printed copy on
// the screen, and says what happened.
void ExtractOneSatellite(Program& program, const std::string& wantedName);

}  // namespace velmo
