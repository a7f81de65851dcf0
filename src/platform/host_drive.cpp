/*
 * Serves the drive operations from the host's file system. Opening, the reading check and
 * replacement pass straight to free functions of the same names, while looks, listings, free space
 * and settling ask the system here. Nothing is kept between calls. Look reports a failure as an
 * errno value in its result; NamesIn and FreeSpace throw.
 */
#include "platform/host_drive.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <memory>

#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/file_replacement.h"
#include "platform/host_files.h"
#include "platform/system_failure.h"

namespace velmo {

namespace {

// Sockets and block devices come out as Other; a symbolic link does not arrive here, since stat
// has already followed it.
FileKind KindOf(mode_t mode) {
    if (S_ISREG(mode))
        return FileKind::File;
    if (S_ISDIR(mode))
        return FileKind::Directory;
    if (S_ISCHR(mode))
        return FileKind::CharacterDevice;
    if (S_ISFIFO(mode))
        return FileKind::Pipe;
    return FileKind::Other;
}

// Closes the listing even when adding a name throws; unique_ptr does not call it for a null
// handle.
struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};

}  // namespace

FileHandle HostDrive::OpenForReading(const std::filesystem::path& path) {
    // The qualifier picks the free function; without it the member would call itself without end.
    return velmo::OpenForReading(path);
}

FileHandle HostDrive::OpenStreamForReading(const std::filesystem::path& path, EndCheck& ends) {
    return velmo::OpenStreamForReading(path, ends);
}

FileHandle HostDrive::OpenForWriting(const std::filesystem::path& path) {
    return velmo::OpenForWriting(path);
}

PathLook HostDrive::Look(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {errno, {}};
    return {0,
            {KindOf(info.st_mode),
             static_cast<uint64_t>(info.st_size),
             {static_cast<unsigned long long>(info.st_dev),
              static_cast<unsigned long long>(info.st_ino)}}};
}

std::vector<std::string> HostDrive::NamesIn(const std::filesystem::path& folder) {
    std::unique_ptr<DIR, DirectoryCloser> handle(opendir(folder.c_str()));
    if (handle == nullptr)
        ThrowSystemFailure(errno, FailureKind::PathNotFound);
    std::vector<std::string> names;
    // Names come in the directory's own order, with "." and ".." among them.
    while (const dirent* entry = readdir(handle.get()))
        names.emplace_back(entry->d_name);
    return names;
}

uint64_t HostDrive::FreeSpace(const std::filesystem::path& path) {
    struct statvfs info {};
    if (statvfs(path.c_str(), &info) != 0)
        ThrowSystemFailure(errno, FailureKind::PathNotFound);
    // Counts the blocks open to unprivileged users: 1000 blocks of 4096 bytes give 4096000.
    return static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
}

std::filesystem::path HostDrive::Settled(const std::filesystem::path& path) {
    std::error_code error;
    // Resolves links in the leading part that exists, so a path not there yet still settles; on an
    // error the path is only made absolute, its links and dots kept.
    std::filesystem::path settled = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::absolute(path) : settled;
}

std::optional<std::string> HostDrive::ReadingProblem(const std::filesystem::path& path) {
    return velmo::ReadingProblem(path);
}

void HostDrive::ReplaceFileContents(const std::filesystem::path& target, std::string_view text,
                                    std::string_view name) {
    velmo::ReplaceFileContents(target, text, name);
}

}  // namespace velmo
