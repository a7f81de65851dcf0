#pragma once

#include <string_view>

namespace velmo {

// Turns a failed system call into the program's failure. `missingText` is the
// message for a name that does not exist (a file or a path, as the caller knows);
// the detail, when given, names what failed.
[[noreturn]] void ThrowSystemFailure(int error, const char* missingText,
                                     std::string_view detail = {});

}  // namespace velmo
