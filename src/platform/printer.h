#pragma once

#include <memory>
#include <string_view>

namespace velmo {

// One job on its way to the printer: the text of an "LPT1:" channel, given piece by
// piece as it is written. Finish hands the complete job over; a job let go without
// Finish (the program ends while the channel is open) is cancelled, so no part of it
// is ever printed. A printer that cannot take the job throws Failure.
class PrintJob {
  public:
    virtual ~PrintJob() = default;
    virtual void Add(std::string_view text) = 0;
    virtual void Finish() = 0;
};

// The printer: starts jobs.
class Printer {
  public:
    virtual ~Printer() = default;
    virtual std::unique_ptr<PrintJob> StartJob() = 0;
};

}  // namespace velmo
