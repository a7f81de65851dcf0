#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/file_handle.h"
#include "platform/system_failure.h"

namespace velmo {

namespace {

// As many links as the system itself follows.
constexpr int MostLinksFollowed = 40;
constexpr mode_t NewFileMode = 0666;

// The file a path finally names: links followed, also one that leads nowhere yet.
std::filesystem::path FollowLinks(std::filesystem::path path, std::string_view name) {
    for (int hop = 0; hop < MostLinksFollowed; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
            return path;
        std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error)
            ThrowSystemFailure(error.value(), FailureText::PathNotFound, name);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    throw Failure(FailureText::PathNotFound, std::string(name));
}

std::optional<struct stat> StatOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return info;
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The text written through a descriptor and made to reach the disk.
void WriteOut(FileHandle& file, std::string_view text) {
    WriteAll(file, text);
    if (::fsync(file.Get()) != 0 && errno != EINVAL)
        ThrowSystemFailure(errno, FailureText::DeviceIoError);
    Close(file);
}

void WriteInPlace(const std::filesystem::path& target, std::string_view text) {
    FileHandle file(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW));
    if (!file.IsOpen())
        ThrowSystemFailure(errno, FailureText::PathNotFound);
    WriteOut(file, text);
}

// ".VELMO.CFG.XXXXXX" beside the target, for mkostemp to fill in. Built by appends:
// GCC 12 at -O3 warns falsely about a concatenation that starts with a literal.
std::string FreshName(const std::filesystem::path& target) {
    std::string name = ".";
    name.append(target.filename().string());
    name.append(".XXXXXX");
    return (target.parent_path() / name).string();
}

// The fresh file beside the target, removed again unless it has taken its place.
class FreshFile {
  public:
    explicit FreshFile(const std::filesystem::path& target)
        : name_(FreshName(target)), file_(::mkostemp(name_.data(), O_CLOEXEC)) {
        error_ = file_.IsOpen() ? 0 : errno;
    }
    FreshFile(const FreshFile&) = delete;
    FreshFile& operator=(const FreshFile&) = delete;
    ~FreshFile() {
        if (!placed_ && error_ == 0)
            ::unlink(name_.c_str());
    }

    int Error() const { return error_; }
    FileHandle& File() { return file_; }
    void TakePlaceOf(const std::filesystem::path& target) {
        if (::rename(name_.c_str(), target.c_str()) != 0)
            ThrowSystemFailure(errno, FailureText::PathNotFound);
        placed_ = true;
    }

  private:
    std::string name_;
    FileHandle file_;
    int error_ = 0;
    bool placed_ = false;
};

void Replace(const std::filesystem::path& link, std::string_view text, std::string_view name) {
    const std::filesystem::path target = FollowLinks(link, name);
    const std::optional<struct stat> existing = StatOf(target);
    if (existing) {
        // A read-only file is the user's wish to keep it, whoever may write the folder.
        if (!S_ISREG(existing->st_mode) || (existing->st_mode & 0222) == 0 ||
            ::access(target.c_str(), W_OK) != 0)
            throw Failure(FailureText::PermissionDenied);
    }
    FreshFile fresh(target);
    if (fresh.Error() != 0) {
        if (existing && (fresh.Error() == EACCES || fresh.Error() == EPERM)) {
            WriteInPlace(target, text);
            return;
        }
        ThrowSystemFailure(fresh.Error(), FailureText::PathNotFound);
    }
    const mode_t mode = existing ? existing->st_mode & 07777 : NewFileMode & ~CurrentUmask();
    if (::fchmod(fresh.File().Get(), mode) != 0)
        ThrowSystemFailure(errno, FailureText::PermissionDenied);
    WriteOut(fresh.File(), text);
    fresh.TakePlaceOf(target);
}

}  // namespace

void ReplaceFileContents(const std::filesystem::path& target, std::string_view text,
                         std::string_view name) {
    try {
        Replace(target, text, name);
    } catch (const Failure& failure) {
        throw WithDetail(failure, name);
    }
}

}  // namespace velmo
