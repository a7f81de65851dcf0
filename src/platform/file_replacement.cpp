#include "platform/file_replacement.h"

#include <cerrno>
#include <cstdio>

#include "platform/dos_names.h"
#include "platform/failure.h"
#include "platform/system_failure.h"

namespace velmo {

void ReplaceFile(const DosNames& names, std::string_view newFile, std::string_view target) {
    std::filesystem::path from = names.ResolveExisting(newFile);
    std::filesystem::path to = names.ResolveForCreate(target);
    if (std::rename(from.c_str(), to.c_str()) != 0)
        ThrowSystemFailure(errno, FailureText::FileNotFound);
}

void RemoveFileQuietly(const DosNames& names, std::string_view name) {
    try {
        std::filesystem::path path = names.ResolveExisting(name);
        std::error_code ignored;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ignored)))
            std::filesystem::remove(path, ignored);
    } catch (const Failure&) {
        // Nothing there to remove.
    }
}

}  // namespace velmo
