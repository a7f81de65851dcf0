/*
 * Builds a file's new content in a fresh file beside the target and renames it over the target,
 * which keeps its old content until then. The constructor resolves links, checks the target and
 * creates the fresh file; Write adds bytes, and PutInPlace runs Finish first if the file is still
 * open. An object destroyed before a successful rename removes its fresh file.
 */
#include "platform/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/fresh_file.h"
#include "platform/system_failure.h"

namespace velmo {

namespace {

// As many links as the system itself follows.
constexpr int MostLinksFollowed = 40;

// The file a path finally names: links followed, also one that leads nowhere yet.
std::filesystem::path FollowLinks(std::filesystem::path path, std::string_view name) {
    // Links that form a circle use up the 40 hops and end in PathNotFound.
    for (int hop = 0; hop < MostLinksFollowed; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
            return path;
        std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error)
            ThrowSystemFailure(error.value(), FailureKind::PathNotFound, name);
        // A relative link counts from the folder that holds it: /a/b pointing to c/d becomes
        // /a/c/d.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    throw Failure(FailureKind::PathNotFound, std::string(name));
}

}  // namespace

ReplacementFile::ReplacementFile(const std::filesystem::path& target, std::string_view name)
    : target_(FollowLinks(target, name)), name_(name) {
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    // A read-only file is the user's wish to keep it, whoever may write the folder.
    if (exists && (!S_ISREG(existing.st_mode) || (existing.st_mode & 0222) == 0 ||
                   ::access(target_.c_str(), W_OK) != 0))
        throw Failure(FailureKind::PermissionDenied, name_);
    FreshFileBeside fresh = MakeFreshFileBeside(target_);
    if (fresh.error != 0)
        ThrowSystemFailure(fresh.error, FailureKind::PathNotFound, name_);
    file_ = std::move(fresh.file);
    path_ = fresh.name;
    // A replaced file passes on its permission bits (st_mode 0100640 gives 0640). fchmod ignores
    // the umask, so it is taken off here for a new file.
    const mode_t mode = exists ? existing.st_mode & 07777 : NewFileMode & ~CurrentUmask();
    if (::fchmod(file_.Get(), mode) != 0)
        ThrowSystemFailure(errno, FailureKind::PermissionDenied, name_);
}

ReplacementFile::~ReplacementFile() {
    if (!placed_ && !path_.empty())
        ::unlink(path_.c_str());
}

void ReplacementFile::Write(std::string_view bytes) {
    try {
        WriteAll(file_, bytes);
    } catch (const Failure& failure) {
        throw WithDetail(failure, name_);
    }
}

void ReplacementFile::Finish() {
    // EINVAL means that this kind of file cannot be synced, which does not count as a failure.
    if (::fsync(file_.Get()) != 0 && errno != EINVAL)
        ThrowSystemFailure(errno, FailureKind::DeviceIoError, name_);
    try {
        Close(file_);
    } catch (const Failure& failure) {
        throw WithDetail(failure, name_);
    }
}

void ReplacementFile::PutInPlace(std::optional<int64_t> modified) {
    if (file_.IsOpen())
        Finish();
    if (modified) {
        // UTIME_OMIT leaves the access time alone. The time is set after the last write, which
        // would otherwise change it again, and before the file appears under the target's name.
        const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(*modified), 0}};
        if (::utimensat(AT_FDCWD, path_.c_str(), times, 0) != 0)
            ThrowSystemFailure(errno, FailureKind::PermissionDenied, name_);
    }
    if (::rename(path_.c_str(), target_.c_str()) != 0)
        ThrowSystemFailure(errno, FailureKind::PathNotFound, name_);
    placed_ = true;
}

// Whole seconds, the unit PutInPlace takes; empty when the path cannot be examined or is not a
// regular file.
std::optional<int64_t> ModificationTimeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return static_cast<int64_t>(info.st_mtim.tv_sec);
}

}  // namespace velmo
