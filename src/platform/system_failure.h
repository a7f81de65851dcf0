#pragma once

#include <string>
#include <string_view>

namespace velmo {

// Turns a failed system call into the program's failure. `missingText` is the
// message for a name that does not exist (a file or a path, as the caller knows);
// the detail, when given, names what failed.
[[noreturn]] void ThrowSystemFailure(int error, const char* missingText,
                                     std::string_view detail = {});

// What the host says of an error number, as its own tools word it ("No space left
// on device").
std::string HostErrorText(int error);

}  // namespace velmo
