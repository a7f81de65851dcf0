/*
 * Spaces out the keyboard polls of a long run by the time of the last one.
 */
#include "console/stop_key_watch.h"

#include "console/prompt.h"

namespace velmo {

bool StopKeyWatch::KeyPressed(Console& console, Clock& clock) {
    double now = clock.MonotonicSeconds();
    bool due = !polledOnce_ || now - lastPoll_ >= PollInterval || console.terminal.KeyWaiting();
    if (!due)
        return false;
    polledOnce_ = true;
    // Set even when no key is found, so empty polls are spaced too.
    lastPoll_ = now;
    return !PollKey(console).empty();
}

}  // namespace velmo
