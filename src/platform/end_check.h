#pragma once

namespace velmo {

// Long work that reads no keys (a very long line of a file, the wait for the print
// spooler) asks now and then whether the program has been asked to end. The terminal,
// which owns the signals and the keyboard, answers by throwing EndRequested or
// BreakRequested; it makes no system call unless the program has not looked at the
// keyboard for a while, so asking once a block costs next to nothing.
void CheckEndRequested();

// The terminal's answer; none is installed at first, and then nothing is asked.
using EndRequestCheck = void (*)();
void SetEndRequestCheck(EndRequestCheck check);

}  // namespace velmo
