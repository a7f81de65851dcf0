#pragma once

namespace velmo {

// A write past the file size limit (ulimit -f) is to fail with EFBIG like a full
// disk, so that it reaches the failure trap as "Disk full" with the file closed,
// instead of SIGXFSZ ending the program in the middle of a line with the terminal
// raw. Process-wide; called once at start. Programs started from here get the signal
// back at its default.
void IgnoreFileSizeSignal();

}  // namespace velmo
