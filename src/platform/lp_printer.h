#pragma once

#include <string>

#include "platform/printer.h"

namespace velmo {

// "LPT1:" on Linux: the system's print spooler. Each job is handed to the CUPS client
// `lp` (found on PATH, started without a shell) on its standard input; its own
// messages are thrown away, as they would spoil the full-screen display. An `lp`
// that cannot be started, or that refuses the job, fails with "Device unavailable".
class LpPrinter : public Printer {
  public:
    void PrintJob(const std::string& text) override;
};

}  // namespace velmo
