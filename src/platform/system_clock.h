#pragma once

#include <string>

#include "platform/clock.h"

namespace velmo {

// The host's clock: the local date, and a monotonic clock for waits.
class SystemClock : public Clock {
  public:
    std::string DateText() override;
    double MonotonicSeconds() override;
    void Nap() override;

  private:
    long long dateSecond_ = 0;
    std::string dateText_;
};

}  // namespace velmo
