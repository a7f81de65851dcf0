#pragma once

#include <chrono>
#include <memory>

#include "platform/printer.h"

namespace velmo {

class EndCheck;

// "LPT1:" on Linux: the system's print spooler. A job is gathered in an unnamed
// temporary file as it is written, so memory stays flat and nothing reaches the
// spooler before the job is complete; a job the program lets go of unfinished
// leaves no trace. On Finish the CUPS client `lp` (found on PATH, started without a
// shell, in a process group of its own) gets the file on its standard input. The
// program keeps acting on signals and Ctrl+C while it waits; an `lp` that has not
// ended within the spooler limit is ended and the print fails with "Device
// timeout". An `lp` that cannot be started or refuses the job fails with "Device
// unavailable" and the first line `lp` wrote to its standard error, which is never
// shown on the screen.
class LpPrinter : public Printer {
  public:
    static constexpr std::chrono::milliseconds DefaultSpoolerLimit{30000};
    // `ends` is asked while the spooler is waited for.
    explicit LpPrinter(EndCheck& ends, std::chrono::milliseconds spoolerLimit = DefaultSpoolerLimit)
        : ends_(ends), spoolerLimit_(spoolerLimit) {}

    std::unique_ptr<PrintJob> StartJob() override;

  private:
    EndCheck& ends_;
    std::chrono::milliseconds spoolerLimit_;
};

}  // namespace velmo
