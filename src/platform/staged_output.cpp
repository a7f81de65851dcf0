#include "platform/staged_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/fresh_file.h"
#include "platform/system_failure.h"

namespace velmo {

namespace {

// Opens as a shell's redirection does: a FIFO is waited on until its reader comes,
// and a signal that ends the program breaks the wait.
FileHandle OpenWaiting(const std::filesystem::path& path, int flags, EndCheck& ends) {
    for (;;) {
        FileHandle file(::open(path.c_str(), flags | O_CLOEXEC, NewFileMode));
        if (file.IsOpen())
            return file;
        if (errno != EINTR)
            ThrowSystemFailure(errno, FailureKind::PathNotFound);
        ends.Check();
    }
}

// Gives the fresh file what the earlier one had, owner and group first (a change of
// owner clears the set-user bits, which the mode then puts back), or a new file's
// permission bits. False when the host refuses.
bool TakeOver(const FileHandle& fresh, const struct stat* earlier) {
    if (earlier == nullptr)
        return ::fchmod(fresh.Get(), NewFileMode & ~CurrentUmask()) == 0;
    struct stat own {};
    if (::fstat(fresh.Get(), &own) != 0)
        return false;
    if ((own.st_uid != earlier->st_uid || own.st_gid != earlier->st_gid) &&
        ::fchown(fresh.Get(), earlier->st_uid, earlier->st_gid) != 0)
        return false;
    return ::fchmod(fresh.Get(), earlier->st_mode & 07777) == 0;
}

// Whether the path names anything, a link that leads nowhere included; a path that
// cannot be looked at counts as something.
bool SomethingStandsAt(const std::filesystem::path& path) {
    struct stat found {};
    return ::lstat(path.c_str(), &found) == 0 || errno != ENOENT;
}

bool FolderRefused(int error) {
    return error == EACCES || error == EPERM;
}

}  // namespace

StagedOutput::StagedOutput(const std::filesystem::path& path, std::string_view name, EndCheck& ends)
    : name_(name), destination_(path) {
    try {
        Open(path, ends);
    } catch (const Failure& failure) {
        throw WithDetail(failure, name_);
    }
}

void StagedOutput::Open(const std::filesystem::path& path, EndCheck& ends) {
    struct stat found {};
    if (::lstat(path.c_str(), &found) != 0) {
        if (errno != ENOENT)
            ThrowSystemFailure(errno, FailureKind::PathNotFound);
        FreshFileBeside fresh = MakeFreshFileBeside(path);
        if (fresh.error != 0)
            ThrowSystemFailure(fresh.error, FailureKind::PathNotFound);
        freshName_ = fresh.name;
        file_ = std::move(fresh.file);
        if (!TakeOver(file_, nullptr))
            ThrowSystemFailure(errno, FailureKind::PermissionDenied);
        way_ = Way::Staged;
        return;
    }
    const bool throughLink = S_ISLNK(found.st_mode);
    if (throughLink && ::stat(path.c_str(), &found) != 0) {
        if (errno != ENOENT)
            ThrowSystemFailure(errno, FailureKind::PathNotFound);
        // A link that leads nowhere yet: its file is made through it.
        file_ = OpenWaiting(path, O_WRONLY | O_CREAT | O_TRUNC, ends);
        way_ = Way::InPlace;
        return;
    }
    if (S_ISDIR(found.st_mode))
        throw Failure(FailureKind::PermissionDenied, {}, EISDIR);
    if (S_ISCHR(found.st_mode) || S_ISFIFO(found.st_mode)) {
        file_ = OpenWaiting(path, O_WRONLY, ends);
        way_ = Way::Device;
        return;
    }
    if (!S_ISREG(found.st_mode))
        throw Failure(FailureKind::DeviceUnavailable, {}, ENODEV);
    hadEarlierFile_ = true;
    // A file that may not be written is refused whoever may write its folder.
    FileHandle earlier = OpenWaiting(path, O_WRONLY | O_NONBLOCK, ends);
    if (!throughLink && found.st_nlink == 1) {
        FreshFileBeside fresh = MakeFreshFileBeside(path);
        if (fresh.error == 0) {
            if (TakeOver(fresh.file, &found)) {
                freshName_ = fresh.name;
                file_ = std::move(fresh.file);
                way_ = Way::Staged;
                return;
            }
            ::unlink(fresh.name.c_str());
        } else if (!FolderRefused(fresh.error)) {
            ThrowSystemFailure(fresh.error, FailureKind::PathNotFound);
        }
    }
    Truncate(earlier);
    file_ = std::move(earlier);
    way_ = Way::InPlace;
}

StagedOutput::~StagedOutput() {
    Discard();
}

FileHandle StagedOutput::Writer() const {
    FileHandle writer(::fcntl(file_.Get(), F_DUPFD_CLOEXEC, 0));
    if (!writer.IsOpen())
        ThrowSystemFailure(errno, FailureKind::BadFileNumber, name_);
    return writer;
}

void StagedOutput::Commit() {
    try {
        if (way_ == Way::Staged) {
            // On the disk before it takes the place of an earlier file, so that a crash
            // cannot leave an empty file under the destination's name. Where no file
            // stands (looked at now, not when the run began) a crash has nothing to lose,
            // and the wait for the disk is spared.
            if (SomethingStandsAt(destination_) && ::fsync(file_.Get()) != 0 && errno != EINVAL)
                ThrowSystemFailure(errno, FailureKind::DeviceIoError);
            Close(file_);
            if (::rename(freshName_.c_str(), destination_.c_str()) != 0)
                ThrowSystemFailure(errno, FailureKind::PathNotFound);
            freshName_.clear();
        } else {
            Close(file_);
        }
    } catch (const Failure& failure) {
        throw WithDetail(failure, name_);
    }
}

bool StagedOutput::Discard() {
    file_ = FileHandle();
    if (freshName_.empty())
        return false;
    ::unlink(freshName_.c_str());
    freshName_.clear();
    return true;
}

}  // namespace velmo
