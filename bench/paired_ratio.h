#pragma once

#include <functional>

namespace velmo::bench {

// One timed piece of work: `prepare`, when there is one, runs untimed before each run
// (removing the file the run before wrote, say).
struct TimedWork {
    std::function<void()> prepare;
    std::function<void()> run;
};

// A ratio of two pieces of work's wall times, taken in rounds.
struct PairedRatio {
    double median = 0;
    double lowQuarter = 0;  // the middle half of the rounds' ratios lies between these
    double highQuarter = 0;
    int rounds = 0;
};

// Times `measured` against `yardstick` in `rounds` rounds. Each round runs both back
// to back, which one first taking turns, each repeated until it has run for at least
// `leastMilliseconds`, and takes their ratio a run; the figure is the median of the
// rounds' ratios. The machine's speed changes within seconds, so a ratio of times taken
// seconds apart moves with it; taken in one round, both times have the same speed.
PairedRatio MeasurePairedRatio(const TimedWork& measured, const TimedWork& yardstick, int rounds,
                               double leastMilliseconds);

}  // namespace velmo::bench
