#pragma once

#include <functional>
#include <thread>

namespace velmo {

// Starts work on a thread of its own that takes no signals: they go on reaching the
// thread that hears them, and the end requests they make, as before. The work must
// catch its own failures. A thread the host cannot make throws Failure (OutOfMemory).
std::thread StartBackgroundThread(std::function<void()> work);

// The processors this process may run on (at least 1).
unsigned UsableProcessors();

}  // namespace velmo
