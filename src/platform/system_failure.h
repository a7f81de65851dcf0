#pragma once

namespace velmo {

// Turns a failed system call into the program's failure. `missingText` is the
// message for a name that does not exist (a file or a path, as the caller knows).
[[noreturn]] void ThrowSystemFailure(int error, const char* missingText);

}  // namespace velmo
