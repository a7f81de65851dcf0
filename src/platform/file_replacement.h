#pragma once

#include <string_view>

namespace velmo {
class DosNames;

// Puts a complete new file in the place of a file, in one step, so that the old file
// stays whole until the new one is ready. Both are names in the DOS style; the target
// keeps the spelling of the entry that already stands there. Throws Failure.
void ReplaceFile(const DosNames& names, std::string_view newFile, std::string_view target);

// Removes an ordinary file if one stands there; never fails.
void RemoveFileQuietly(const DosNames& names, std::string_view name);

}  // namespace velmo
