#pragma once

#include <array>
#include <cstddef>

namespace velmo {

// Ctrl+C typed for a program run on its own terminal goes to it; a program that does
// not heed it is left by typing Ctrl+C three times within two seconds.
class RepeatedBreak {
  public:
    static constexpr size_t BreaksNeeded = 3;
    static constexpr double WithinSeconds = 2.0;

    // Notes a Ctrl+C typed at the time given (seconds of a monotonic clock); true
    // when it is the third within the time.
    bool Note(double now);

  private:
    std::array<double, BreaksNeeded> times_{};
    size_t noted_ = 0;
};

}  // namespace velmo
