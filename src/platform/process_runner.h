#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// What a program run on a terminal of its own exchanges with this program.
struct ProcessIo {
    // Receives every piece of output the program writes to its terminal.
    std::function<void(std::string_view)> output;
    // Asked, again and again while the program runs, for bytes typed for it; waits
    // at most timeoutMs milliseconds and returns "" when nothing was typed.
    std::function<std::string(int timeoutMs)> input;
    // Set by the input when the user wants the program ended: it is ended with its
    // process group at once, and Run returns.
    bool endProgram = false;
};

// Runs other programs.
class ProcessRunner {
  public:
    virtual ~ProcessRunner() = default;
    // Runs the program (a host path) with the given arguments, without a shell, on a
    // pseudo-terminal, in the working directory given (a host path), and returns when
    // it has ended. Throws Failure when the program cannot be started. Left early (an
    // exception, endProgram), the program's process group gets SIGTERM and, a second
    // later, SIGKILL. When it ends by itself, what it left running in its process
    // group is ended the same way.
    virtual void Run(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& workingDirectory, ProcessIo& io) = 0;
};

}  // namespace velmo
