#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/end_request.h"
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

// A printer that keeps every finished job, or refuses them all; a job let go of
// unfinished is counted as cancelled.
class CapturingPrinter : public Printer {
  public:
    std::unique_ptr<PrintJob> StartJob() override { return std::make_unique<Job>(*this); }

    std::vector<std::string> jobs;
    int cancelled = 0;
    int pieces = 0;  // handed to jobs, finished or not
    bool refuse = false;
    // A signal comes while the spooler is waited for.
    bool endWhileFinishing = false;

  private:
    class Job : public PrintJob {
      public:
        explicit Job(CapturingPrinter& printer) : printer_(printer) {}
        ~Job() override {
            if (!finished_)
                ++printer_.cancelled;
        }
        void Add(std::string_view text) override {
            text_ += text;
            ++printer_.pieces;
        }
        void Finish() override {
            finished_ = true;
            if (printer_.endWhileFinishing)
                throw EndRequested{15};
            if (printer_.refuse)
                throw Failure(FailureKind::DeviceUnavailable);
            printer_.jobs.push_back(text_);
        }

      private:
        CapturingPrinter& printer_;
        std::string text_;
        bool finished_ = false;
    };
};

}  // namespace velmo::testing
