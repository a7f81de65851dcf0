/*
 * Compares the speed of two pieces of work by timing both in every round and summarising the
 * ratios. MeasurePairedRatio fixes a repeat count for each from one trial run, divides their mean
 * times in each round, then sorts the ratios and reads the median and quartiles from them.
 */
#include "paired_ratio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace velmo::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The time of one run, in milliseconds, its preparing left out.
double TimeOfOneRun(const TimedWork& work) {
    if (work.prepare)
        work.prepare();
    const Clock::time_point start = Clock::now();
    work.run();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The mean time of `repeats` runs.
double TimeOfRuns(const TimedWork& work, int repeats) {
    double total = 0;
    for (int i = 0; i < repeats; ++i)
        total += TimeOfOneRun(work);
    return total / repeats;
}

// How many runs make up one work's share of a round, from a run timed once.
int RepeatsFor(const TimedWork& work, double leastMilliseconds) {
    // The floor of 0.001 ms avoids dividing by zero when a run is too short to measure. If 50 ms
    // are asked for and one run takes 20 ms, 2.5 is rounded up to 3 repeats.
    const double once = std::max(TimeOfOneRun(work), 1e-3);
    return std::max(1, static_cast<int>(std::ceil(leastMilliseconds / once)));
}

// Needs a sorted list that is not empty, as the size less one would wrap. Interpolates between
// neighbours: for 1, 2, 3, 4 and a share of 0.25, the place is 0.75 and the result 1.75.
double Quantile(const std::vector<double>& sorted, double share) {
    const double place = share * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<size_t>(std::floor(place));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    const double weight = place - static_cast<double>(below);
    return sorted[below] * (1 - weight) + sorted[above] * weight;
}

}  // namespace

PairedRatio MeasurePairedRatio(const TimedWork& measured, const TimedWork& yardstick, int rounds,
                               double leastMilliseconds) {
    const int measuredRepeats = RepeatsFor(measured, leastMilliseconds);
    const int yardstickRepeats = RepeatsFor(yardstick, leastMilliseconds);
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        double measuredTime = 0;
        double yardstickTime = 0;
        if (round % 2 == 0) {
            measuredTime = TimeOfRuns(measured, measuredRepeats);
            yardstickTime = TimeOfRuns(yardstick, yardstickRepeats);
        } else {
            yardstickTime = TimeOfRuns(yardstick, yardstickRepeats);
            measuredTime = TimeOfRuns(measured, measuredRepeats);
        }
        // A round without a usable divisor is dropped, so `rounds` may come out lower than asked
        // for.
        if (yardstickTime > 0)
            ratios.push_back(measuredTime / yardstickTime);
    }
    PairedRatio ratio;
    ratio.rounds = static_cast<int>(ratios.size());
    if (ratios.empty())
        return ratio;
    std::sort(ratios.begin(), ratios.end());
    ratio.median = Quantile(ratios, 0.5);
    ratio.lowQuarter = Quantile(ratios, 0.25);
    ratio.highQuarter = Quantile(ratios, 0.75);
    return ratio;
}

}  // namespace velmo::bench
