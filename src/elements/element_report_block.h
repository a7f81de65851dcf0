#pragma once

#include <string>

#include "elements/element_set.h"
#include "elements/orbit_constants.h"

namespace velmo {

class Clock;

// Appends the 21-line report of an element set to a text exactly as the report is
// laid out on a disk file (CR LF line ends, blanks up to each column, no line
// width), for output that stands at the start of a line. The labels and their
// padding are laid out once; each field number is read once. The derived values are
// computed where they are written, so a failure leaves the lines before it in the
// text, as on any channel.
void AppendElementReport(std::string& text, const ElementSet& set, const OrbitConstants& constants,
                         Clock& clock);

// The column of "Launch Year:" on row 1 after a name `nameColumns` wide: column
// 40, or one blank after a name longer than 14 columns.
int LaunchYearColumn(int nameColumns);

}  // namespace velmo
