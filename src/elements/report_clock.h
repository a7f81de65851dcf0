#pragma once

#include <cstdint>
#include <string>

namespace velmo {

class Clock;

// The clock as the reports read it: today's date text, and its day number for the
// age of data. A run reports set after set on the same date, so the day number is
// worked out again only when the date text has changed. The run that writes the
// reports owns one for all of them.
class ReportClock {
  public:
    explicit ReportClock(Clock& clock) : clock_(clock) {}
    ReportClock(const ReportClock&) = delete;
    ReportClock& operator=(const ReportClock&) = delete;

    // Today's date as "MM-DD-YYYY", read from the clock again.
    std::string DateText();
    // The day number of a date text read from this clock.
    int16_t DayNumber(const std::string& today);

  private:
    Clock& clock_;
    std::string lastText_;
    int16_t lastNumber_ = 0;
};

}  // namespace velmo
