#pragma once

#include <functional>
#include <string>

namespace velmo {

class Failure;
struct Program;
struct ErrorStream;
struct CommandOutput;

inline constexpr const char* OutOfMemoryText = "out of memory";

// Runs the work of a command and answers its exit status: the one place where the
// ways a command ends early are caught. A failure, or memory running out, is told
// on the error stream (status 1); a signal that ends the program gives 128 and the
// signal. Either way every channel is closed and the output discarded, with a line
// that says what became of the file.
int GuardedCommand(Program& program, const ErrorStream& errors, CommandOutput& output,
                   const std::function<int()>& work);

}  // namespace velmo
