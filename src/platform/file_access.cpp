#include "platform/file_access.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/system_failure.h"

namespace velmo {

namespace {

struct stat StatOf(const FileHandle& file) {
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        ThrowSystemFailure(errno, FailureKind::DeviceIoError);
    return info;
}

FileIdentity IdentityOfStat(const struct stat& info) {
    return {static_cast<unsigned long long>(info.st_dev),
            static_cast<unsigned long long>(info.st_ino)};
}

}  // namespace

FileHandle OpenForReading(const std::filesystem::path& path) {
    // Not blocking: a pipe or device under a file's name must not hang the program.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.IsOpen())
        ThrowSystemFailure(errno, FailureKind::FileNotFound);
    struct stat info = StatOf(file);
    if (S_ISDIR(info.st_mode))
        throw Failure(FailureKind::FileNotFound);
    if (!S_ISREG(info.st_mode))
        throw Failure(FailureKind::DeviceUnavailable);
    return file;
}

FileHandle OpenStreamForReading(const std::filesystem::path& path, EndCheck& ends) {
    // Blocking, unlike the menus' files: a FIFO is opened once its writer is there, and
    // read as its data comes. A signal that ends the program breaks the wait.
    FileHandle file;
    for (;;) {
        file = FileHandle(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.IsOpen())
            break;
        if (errno != EINTR)
            ThrowSystemFailure(errno, FailureKind::FileNotFound);
        ends.Check();
    }
    struct stat info = StatOf(file);
    if (S_ISDIR(info.st_mode))
        throw Failure(FailureKind::FileNotFound, {}, EISDIR);
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode) && !S_ISCHR(info.st_mode))
        throw Failure(FailureKind::DeviceUnavailable, {}, ENODEV);
    return file;
}

FileHandle OpenForWriting(const std::filesystem::path& path) {
    FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666));
    if (!file.IsOpen())
        ThrowSystemFailure(errno, FailureKind::PathNotFound);
    if (!S_ISREG(StatOf(file).st_mode))
        throw Failure(FailureKind::PermissionDenied);
    return file;
}

namespace {

// Waits until a descriptor that would block has data (or its end) to give.
void AwaitData(const FileHandle& file, EndCheck& ends) {
    struct pollfd wanted {
        file.Get(), POLLIN, 0
    };
    while (::poll(&wanted, 1, -1) < 0) {
        if (errno != EINTR)
            ThrowSystemFailure(errno, FailureKind::DeviceIoError);
        ends.Check();
    }
}

}  // namespace

size_t ReadSome(const FileHandle& file, char* buffer, size_t capacity, EndCheck& ends) {
    if (OpenFile* kept = file.Kept())
        return kept->ReadSome(buffer, capacity);
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, capacity);
        if (count >= 0)
            return static_cast<size_t>(count);
        if (errno == EINTR) {
            // Interrupted while waiting on a pipe: the signal may ask for the end.
            ends.Check();
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // A pipe handed over in non-blocking mode (standard input, say).
            AwaitData(file, ends);
        } else {
            ThrowSystemFailure(errno, FailureKind::DeviceIoError);
        }
    }
}

void WriteAll(const FileHandle& file, std::string_view bytes) {
    if (OpenFile* kept = file.Kept())
        return kept->WriteAll(bytes);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t count = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            ThrowSystemFailure(errno, FailureKind::DeviceIoError);
        done += static_cast<size_t>(count);
    }
}

namespace {

// On ext4 emptying a file marks it so that the close of an opening of it waits while
// every block written since is allocated and sent to disk (0.3 ms for the 27 KB of 24
// reports). The mark is settled by the first such close: the emptied opening is
// closed at once, while nothing is written yet, and its descriptor number handed a
// fresh opening of the same file at the same position. Where that cannot be had
// (no /proc, say), the emptied opening is kept and only its close is slower.
void SettleEmptying(const FileHandle& file, const struct stat& emptied) {
    const int descriptor = file.Get();
    const int flags = ::fcntl(descriptor, F_GETFL);
    const off_t position = ::lseek(descriptor, 0, SEEK_CUR);
    if (flags < 0 || position < 0)
        return;
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", descriptor);
    FileHandle fresh(::open(self, (flags & (O_ACCMODE | O_APPEND | O_NONBLOCK)) | O_CLOEXEC));
    if (!fresh.IsOpen())
        return;
    struct stat info {};
    if (::fstat(fresh.Get(), &info) != 0 || IdentityOfStat(info) != IdentityOfStat(emptied) ||
        ::lseek(fresh.Get(), position, SEEK_SET) != position)
        return;
    ::dup3(fresh.Get(), descriptor, O_CLOEXEC);
}

}  // namespace

void Truncate(const FileHandle& file) {
    if (OpenFile* kept = file.Kept())
        return kept->Truncate();
    // An empty file (one just created) is left alone: truncating it would set the
    // same mark as below for nothing.
    const struct stat info = StatOf(file);
    if (info.st_size == 0)
        return;
    if (::ftruncate(file.Get(), 0) != 0)
        ThrowSystemFailure(errno, FailureKind::PermissionDenied);
    SettleEmptying(file, info);
}

void Close(FileHandle& file) {
    if (file.Kept() != nullptr)
        return file.Drop();
    if (::close(file.Release()) != 0)
        ThrowSystemFailure(errno, FailureKind::DeviceIoError);
}

FileIdentity IdentityOf(const FileHandle& file) {
    if (const OpenFile* kept = file.Kept())
        return kept->Status().identity;
    return IdentityOfStat(StatOf(file));
}

std::optional<uint64_t> RegularFileSize(const FileHandle& file) {
    if (const OpenFile* kept = file.Kept()) {
        const FileStatus status = kept->Status();
        return status.kind == FileKind::File ? std::optional<uint64_t>(status.size) : std::nullopt;
    }
    struct stat info = StatOf(file);
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    return static_cast<uint64_t>(info.st_size);
}

std::optional<FileIdentity> IdentityOfName(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return IdentityOfStat(info);
}

std::optional<FileIdentity> ContentsIdentity(const FileHandle& file) {
    if (const OpenFile* kept = file.Kept()) {
        const FileStatus status = kept->Status();
        if (status.kind == FileKind::CharacterDevice)
            return std::nullopt;
        return status.identity;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || S_ISCHR(info.st_mode))
        return std::nullopt;
    return IdentityOfStat(info);
}

std::optional<FileIdentity> ContentsIdentity(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISCHR(info.st_mode))
        return std::nullopt;
    return IdentityOfStat(info);
}

}  // namespace velmo
