#pragma once

#include <functional>
#include <string>

namespace velmo {

class Failure;
struct Program;
struct ErrorStream;
struct CommandOutput;

// How the command line words a failure, as the host's tools word theirs: the name of
// the file or stream it befell, then the host's own words for a failed system call
// ("out.txt: No space left on device") or else the failure's message.
std::string CommandFailureText(const Failure& failure);

inline constexpr const char* OutOfMemoryText = "out of memory";

// Runs the work of a command and answers its exit status: the one place where the
// ways a command ends early are caught. A failure, or memory running out, is told
// on the error stream (status 1); a signal that ends the program gives 128 and the
// signal. Either way every channel is closed and the output discarded, with a line
// that says what became of the file.
int GuardedCommand(Program& program, const ErrorStream& errors, CommandOutput& output,
                   const std::function<int()>& work);

}  // namespace velmo
