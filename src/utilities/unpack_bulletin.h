#pragma once

#include <cstddef>

namespace velmo {

struct Program;

// The longest command line (UnpackerPath, a blank and the packed bulletin's full
// name) that may be run.
inline constexpr size_t LongestCommandLine = 124;

// Main-menu "U": names the unpacking program and the packed bulletin if either is
// missing; else runs the program on the packed bulletin in rows 3 to 24, white on
// black, passing the user's keys on to it. A packed bulletin that is a URL is
// downloaded instead (DownloadBulletin). Ends with "<Enter> to continue: ".
void UnpackBulletin(Program& program);

}  // namespace velmo
