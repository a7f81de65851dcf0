#pragma once

#include <string_view>

namespace velmo {

// Writes the line of a trapped failure to standard error, as "velmo: " and the line,
// when standard error is not the terminal (a run whose errors go to a file or a
// pipe); on the terminal it would spoil the screen, which shows the line itself.
void ReportFailureLine(std::string_view line);

}  // namespace velmo
