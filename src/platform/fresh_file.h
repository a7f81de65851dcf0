#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "platform/file_handle.h"

namespace velmo {

// The permission bits of a new file before the umask, as a shell's redirection gives.
inline constexpr mode_t NewFileMode = 0666;

// The process's umask, read without changing it.
mode_t CurrentUmask();

// A new file beside a target, ".NAME.XXXXXX": hidden from the viewer's listing and on
// the target's file system, so that a rename puts it in the target's place in one step.
struct FreshFileBeside {
    std::string name;
    FileHandle file;
    int error = 0;  // why it could not be made; the file is not open then
};

FreshFileBeside MakeFreshFileBeside(const std::filesystem::path& target);

}  // namespace velmo
