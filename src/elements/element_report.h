#pragma once

namespace velmo {

struct Program;

// Writes the 21-line report of the program's element set on its report channel,
// computing the derived values (epoch date, heights, age of data, period) at the
// points where they are written, so a failure of one leaves the lines before it.
void WriteElementReport(Program& program);

}  // namespace velmo
