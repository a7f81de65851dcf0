#pragma once

#include <string>

namespace velmo {

// The printer: receives one job, the whole text of a closed "LPT1:" channel.
// A printer that cannot take the job throws Failure.
class Printer {
  public:
    virtual ~Printer() = default;
    virtual void PrintJob(const std::string& text) = 0;
};

}  // namespace velmo
