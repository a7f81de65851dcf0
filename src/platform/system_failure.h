#pragma once

#include <string>
#include <string_view>

#include "platform/failure.h"

namespace velmo {

// Turns a failed system call into the program's failure. `missing` is the kind
// of failure for a name that does not exist (a file or a path, as the caller knows);
// the detail, when given, names what failed.
[[noreturn]] void ThrowSystemFailure(int error, FailureKind missing, std::string_view detail = {});

// What the host says of an error number, as its own tools word it ("No space left
// on device").
std::string HostErrorText(int error);

}  // namespace velmo
