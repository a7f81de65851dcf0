#pragma once

#include <string>

namespace velmo {

// The system clock.
class Clock {
  public:
    virtual ~Clock() = default;
    // Today's date as "MM-DD-YYYY".
    virtual std::string DateText() = 0;
    // Seconds from a fixed point; never restarts (not at midnight either).
    virtual double MonotonicSeconds() = 0;
    // Lets a little time pass while a wait reads the clock again and again.
    virtual void Nap() = 0;
};

}  // namespace velmo
