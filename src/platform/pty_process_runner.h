#pragma once

#include <string>
#include <vector>

#include "platform/process_runner.h"

namespace velmo {

// Runs a program directly (no shell sees its arguments) on a pseudo-terminal of its
// own, 80 columns by 22 rows like the window that shows it, with TERM=dumb. The
// program inherits no descriptor but the terminal and starts with every signal at
// its default, so Ctrl+C typed for it interrupts it. It leads a process group of its
// own, which is ended when the run is left early or when this program goes away;
// what the program leaves running in it when it ends is ended then.
class PtyProcessRunner : public ProcessRunner {
  public:
    static constexpr int WindowColumns = 80;
    static constexpr int WindowRows = 22;

    void Run(const std::string& program, const std::vector<std::string>& arguments,
             const std::string& workingDirectory, ProcessIo& io) override;
};

}  // namespace velmo
