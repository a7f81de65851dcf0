#include "utilities/repeated_break.h"

namespace velmo {

bool RepeatedBreak::Note(double now) {
    // The times of the last breaks, oldest first.
    if (noted_ == BreaksNeeded) {
        for (size_t i = 1; i < BreaksNeeded; ++i)
            times_[i - 1] = times_[i];
        --noted_;
    }
    times_[noted_++] = now;
    return noted_ == BreaksNeeded && now - times_[0] <= WithinSeconds;
}

}  // namespace velmo
