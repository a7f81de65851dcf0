#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

class Drive;

// One entry found by a search.
struct DirectoryEntry {
    std::string name;  // as the file system spells it
    bool isDirectory = false;
    bool isFile = false;    // an ordinary file, not a device, pipe or socket
    bool isHidden = false;  // the name begins with "." (the "." and ".." entries are not hidden)
    uint64_t size = 0;
};

// The program's DOS-style names on a Linux file system. "\" and "/" both separate
// components; "C:" (any case) is the folder standing for drive C; a name without a
// drive is relative to the current directory and one that starts with a separator
// is relative to drive C's root. No other drive exists. Every component is matched
// without regard to case: an exact match wins, else the first match by name.
// Names that cannot be resolved throw Failure; nothing is asked. The folders are
// those of the drive given, which must outlast the names.
class DosNames {
  public:
    DosNames(Drive& drive, std::filesystem::path driveC, std::filesystem::path currentDirectory);

    // The drive the names lead into.
    Drive& Files() const { return *drive_; }

    // The host path of an existing file or directory. Wildcards are a bad file name.
    std::filesystem::path ResolveExisting(std::string_view name) const;
    // The host path at which a file of this name is written: the existing entry that
    // matches, or else the last component as given inside the directory so found.
    std::filesystem::path ResolveForCreate(std::string_view name) const;
    // The entries that match a name whose last component may hold "*" and "?",
    // sorted by name ("." and ".." first). A drive other than C finds nothing.
    std::vector<DirectoryEntry> Search(std::string_view pattern) const;
    // The current directory as DOS writes it, e.g. "C:\HOME\ANN" or "C:\".
    std::string CurrentDirectoryText() const;
    // The bytes that may still be written on drive C.
    uint64_t FreeSpace() const;

  private:
    struct SplitName;
    SplitName Split(std::string_view name) const;
    std::filesystem::path WalkDirectories(const SplitName& split) const;
    std::filesystem::path Parent(const std::filesystem::path& directory) const;

    Drive* drive_;
    std::filesystem::path driveC_;
    std::filesystem::path currentDirectory_;
};

// The search pattern that lists a directory text: drive letter and colon, the
// current directory in front of a relative path, upper-cased, and "*.*" after a
// trailing separator. currentDirectory is drive C's, as "C:\HOME\ANN" or "C:\".
std::string CompletedListingPath(std::string_view directory, std::string_view currentDirectory);

// Whether a name matches a pattern of "*" (any run of characters) and "?" (any one
// character), without regard to case. A pattern ending in ".*" also matches names
// without a dot, so "*.*" matches every name.
bool WildcardMatches(std::string_view pattern, std::string_view name);

}  // namespace velmo
