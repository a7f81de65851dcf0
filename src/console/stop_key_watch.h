#pragma once

#include "console/console.h"
#include "platform/clock.h"

namespace velmo {

// The stop-key test of the long runs, by the clock. Each real poll is a system call
// and a screen update, so the keyboard is polled at most once every PollInterval of
// monotonic time; a key that the terminal already holds is taken at the very next
// ask, as is the first ask of all. A key pressed during a run is therefore seen
// within PollInterval plus the time of one step of the run.
class StopKeyWatch {
  public:
    static constexpr double PollInterval = 0.005;  // seconds

    // Whether a key was pressed; the key is taken.
    bool KeyPressed(Console& console, Clock& clock);

  private:
    bool polledOnce_ = false;
    double lastPoll_ = 0;
};

}  // namespace velmo
