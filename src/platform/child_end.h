#pragma once

#include <sys/types.h>

#include <chrono>

namespace velmo {

// How long a started program is given to end after SIGTERM before SIGKILL follows.
inline constexpr std::chrono::milliseconds EndGraceTime{1000};

// Whether the child has ended; reaps it when it has. A child that someone else
// reaped (SIGCHLD ignored) has ended all the same.
bool ChildHasEnded(pid_t pid);

// Ends a started program that leads a process group of its own, with everything in
// that group: SIGTERM, then SIGKILL once the grace time has passed, and reaps it.
// Waits at most the grace time and a little more, whatever the program does.
void EndChildGroup(pid_t pid, std::chrono::milliseconds grace = EndGraceTime);

// Ends what a started program that has ended (and been reaped) left in its process
// group, such as a child that ignores SIGHUP: SIGTERM, then SIGKILL for whatever is
// still there once the grace time has passed. Returns at once when nothing is left.
void EndGroupLeftBehind(pid_t group, std::chrono::milliseconds grace = EndGraceTime);

}  // namespace velmo
