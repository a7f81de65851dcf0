#include "platform/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/failure.h"
#include "platform/system_failure.h"

namespace velmo {

namespace {

struct stat StatOf(const FileHandle& file) {
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        ThrowSystemFailure(errno, FailureText::DeviceIoError);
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
        ThrowSystemFailure(errno, FailureText::FileNotFound);
    struct stat info = StatOf(file);
    if (S_ISDIR(info.st_mode))
        throw Failure(FailureText::FileNotFound);
    if (!S_ISREG(info.st_mode))
        throw Failure(FailureText::DeviceUnavailable);
    return file;
}

FileHandle OpenForWriting(const std::filesystem::path& path) {
    FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666));
    if (!file.IsOpen())
        ThrowSystemFailure(errno, FailureText::PathNotFound);
    if (!S_ISREG(StatOf(file).st_mode))
        throw Failure(FailureText::PermissionDenied);
    return file;
}

size_t ReadSome(const FileHandle& file, char* buffer, size_t capacity) {
    ssize_t count;
    do
        count = ::read(file.Get(), buffer, capacity);
    while (count < 0 && errno == EINTR);
    if (count < 0)
        ThrowSystemFailure(errno, FailureText::DeviceIoError);
    return static_cast<size_t>(count);
}

void WriteAll(const FileHandle& file, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t count = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            ThrowSystemFailure(errno, FailureText::DeviceIoError);
        done += static_cast<size_t>(count);
    }
}

void Truncate(const FileHandle& file) {
    if (::ftruncate(file.Get(), 0) != 0)
        ThrowSystemFailure(errno, FailureText::PermissionDenied);
}

void Close(FileHandle& file) {
    if (::close(file.Release()) != 0)
        ThrowSystemFailure(errno, FailureText::DeviceIoError);
}

FileIdentity IdentityOf(const FileHandle& file) {
    return IdentityOfStat(StatOf(file));
}

std::optional<uint64_t> RegularFileSize(const FileHandle& file) {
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

}  // namespace velmo
