/*
 * Passes frequent stop-key asks through a count and then a clock test before polling.
 */
#include "screen/stop_key_watch.h"

#include "screen/prompt.h"

namespace velmo {

bool StopKeyWatch::KeyPressed(Console& console, Clock& clock) {
    bool due = !polledOnce_ || console.terminal.KeyWaiting();
    // After a clock reading, asks 1 to 15 return here and the 16th reads it again.
    if (!due && ++asksSinceClock_ < ClockStride)
        return false;
    asksSinceClock_ = 0;
    double now = clock.MonotonicSeconds();
    if (!due && now - lastPoll_ < PollInterval)
        return false;
    polledOnce_ = true;
    lastPoll_ = now;
    return !PollKey(console).empty();
}

}  // namespace velmo
