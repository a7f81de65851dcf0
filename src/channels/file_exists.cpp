#include "channels/file_exists.h"

#include <algorithm>
#include <exception>

#include "platform/dos_names.h"

namespace velmo {

namespace {
constexpr size_t LongestName = 64;
}

bool FileExists(const DosNames& names, std::string_view name) {
    if (name.empty() || name.size() > LongestName)
        return false;
    try {
        std::vector<DirectoryEntry> entries = names.Search(name);
        return std::any_of(entries.begin(), entries.end(),
                           [](const DirectoryEntry& entry) { return entry.isFile; });
    } catch (const std::exception&) {
        return false;  // a path that is not there or cannot be read
    }
}

}  // namespace velmo
