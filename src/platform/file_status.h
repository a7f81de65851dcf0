#pragma once

#include <cstdint>

namespace velmo {

// The identity of a file on its drive, whatever name it was reached by: two names lead
// to the same file exactly when their identities are equal.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

enum class FileKind { File, Directory, CharacterDevice, Pipe, Other };

// What a look at a file (by name, links followed, or through an open file) tells.
struct FileStatus {
    FileKind kind = FileKind::File;
    uint64_t size = 0;  // in bytes, for an ordinary file
    FileIdentity identity;
};

}  // namespace velmo
