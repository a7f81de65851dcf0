#pragma once

#include "platform/clock.h"
#include "screen/console.h"

namespace velmo {

// The stop-key test of the long runs, by the clock. Each real poll is a system call
// and a screen update, so the keyboard is polled at most once every PollInterval of
// monotonic time; a key that the terminal already holds is taken at the very next
// ask, as is the first ask of all. Reading the clock costs as much as a run's step
// over a line, so it is read at every ClockStride-th ask only. A key pressed during
// a run is therefore seen within PollInterval plus the time of ClockStride steps
// (a few microseconds in the runs over a file).
class StopKeyWatch {
  public:
    static constexpr double PollInterval = 0.005;  // seconds
    static constexpr int ClockStride = 16;

    // Whether a key was pressed; the key is taken.
    bool KeyPressed(Console& console, Clock& clock);

  private:
    bool polledOnce_ = false;
    int asksSinceClock_ = 0;
    double lastPoll_ = 0;
};

}  // namespace velmo
