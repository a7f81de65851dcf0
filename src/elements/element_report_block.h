#pragma once

#include <string>
#include <string_view>

#include "elements/element_set.h"
#include "elements/orbit_constants.h"

namespace velmo {

class ReportClock;

// Appends the 21-line report of an element set to a text as a disk file or standard
// output holds it: lines ending in `lineEnd`, blanks up to each column, no line
// width; byte for byte what every other writer writes from the same layout, for
// output that stands at the start of a line. The rows whose every field has its
// width known ahead (rows 2 to 19) are laid out once, when the program is built,
// and each field is copied into its place; a field of another width, or holding a
// control character, has the rest laid out piece by piece. The derived values are
// computed where they are written, so a failure leaves the lines before it in the
// text, as on any channel.
void AppendElementReport(std::string& text, const ElementSet& set, const OrbitConstants& constants,
                         ReportClock& clock, std::string_view lineEnd = "\r\n");

}  // namespace velmo
