#pragma once

#include <sys/stat.h>

namespace velmo {

// The identity of a file on disk, whatever name it was reached by: two names lead
// to the same file exactly when their identities are equal.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

inline FileIdentity IdentityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino};
}

}  // namespace velmo
