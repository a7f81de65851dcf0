#pragma once

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/printer.h"

namespace velmo::testing {

// A clock fixed at one date, whose monotonic time moves when a wait naps and, by
// `tick`, at every reading (none unless told).
class FixedClock : public Clock {
  public:
    explicit FixedClock(std::string date = "05-06-1993") : date_(std::move(date)) {}
    std::string DateText() override {
        ++dateReadings;
        return date_;
    }
    double MonotonicSeconds() override {
        seconds += tick;
        return seconds;
    }
    void Nap() override {
        seconds += napLength;
        ++naps;
    }
    void SetDate(std::string date) { date_ = std::move(date); }

    double seconds = 1000.0;
    double napLength = 0.05;
    double tick = 0;
    int naps = 0;
    int dateReadings = 0;

  private:
    std::string date_;
};

// A printer that keeps every job, or refuses them all.
class CapturingPrinter : public Printer {
  public:
    void PrintJob(const std::string& text) override {
        if (refuse)
            throw Failure(FailureText::DeviceUnavailable);
        jobs.push_back(text);
    }
    std::vector<std::string> jobs;
    bool refuse = false;
};

}  // namespace velmo::testing
