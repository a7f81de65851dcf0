#pragma once

#include <string_view>

namespace velmo {

class DosNames;

// Whether the name denotes at least one existing file; the last component may hold
// "*" and "?". Directories do not count; hidden and read-only files do. Names that
// are empty or longer than 64 characters, and every failure of the search, answer
// false: the test never fails and never asks anything.
bool FileExists(const DosNames& names, std::string_view name);

}  // namespace velmo
