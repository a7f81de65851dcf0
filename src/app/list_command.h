#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/error_stream.h"
#include "elements/element_set.h"

namespace velmo {

struct Program;

// One row of the listing of a bulletin's sets, its columns as shown: catalog number,
// name, epoch (UTC), age of data in days, period in minutes, perigee and apogee
// heights in miles and kilometres. A value that cannot be computed shows as "-".
using ListingRow = std::array<std::string, 9>;
ListingRow ListRow(const ElementSet& set, std::string_view today);

// The header and the rows, each column as wide as its widest text: the name and the
// epoch to the left, the numbers to the right, two blanks between columns.
std::vector<std::string> AlignedListing(const std::vector<ListingRow>& rows);
// The same with a last column "!" when any row is marked (a set whose element lines
// fail their check digit): "!" on the marked rows, nothing on the others.
std::vector<std::string> AlignedListing(const std::vector<ListingRow>& rows,
                                        const std::vector<bool>& marked);

// `velmo --list`: every set, or those chosen as --report chooses them, on standard
// output: as aligned text (one line a set, under a header line), CSV or JSON (the
// fields of set_record.h). Answers the exit status.
int RunListCommand(Program& program, const CommandLine& commandLine, const ErrorStream& errors);

}  // namespace velmo
