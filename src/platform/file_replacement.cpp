#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <optional>
#include <string>

#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/file_handle.h"
#include "platform/fresh_file.h"
#include "platform/system_failure.h"

namespace velmo {

namespace {

// As many links as the system itself follows.
constexpr int MostLinksFollowed = 40;

std::optional<struct stat> StatOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return info;
}

// The rule of the kernel's fs.protected_symlinks, applied whatever the system is set
// to: in a sticky folder that everyone may write, a link is followed only when it is
// the follower's own or the folder owner's, so a link planted there by another user
// cannot turn a save into a write of the follower's files.
bool MayFollow(const struct stat& link, const std::filesystem::path& folder) {
    if (link.st_uid == ::geteuid())
        return true;
    const std::optional<struct stat> holder = StatOf(folder);
    if (!holder)
        return false;
    const mode_t sharedSticky = S_ISVTX | S_IWOTH;
    return (holder->st_mode & sharedSticky) != sharedSticky || holder->st_uid == link.st_uid;
}

std::filesystem::path LinkText(const std::filesystem::path& link, std::string_view name) {
    std::error_code error;
    std::filesystem::path text = std::filesystem::read_symlink(link, error);
    if (error)
        ThrowSystemFailure(error.value(), FailureKind::PathNotFound, name);
    return text;
}

// The file a path finally names, without a link anywhere in it: each part is looked
// at in turn and every link on the way (also in the folders) followed by hand, under
// the rule above. A last part that is not there yet ends the walk: the file it names
// is made there.
std::filesystem::path FollowLinks(const std::filesystem::path& path, std::string_view name) {
    const std::filesystem::path whole = std::filesystem::absolute(path);
    const std::filesystem::path below = whole.relative_path();
    std::deque<std::filesystem::path> parts(below.begin(), below.end());
    std::filesystem::path reached = whole.root_path();
    int linksFollowed = 0;
    while (!parts.empty()) {
        const std::filesystem::path part = parts.front();
        parts.pop_front();
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            reached = reached.parent_path();  // no link is left in what was reached
            continue;
        }
        const std::filesystem::path next = reached / part;
        struct stat info {};
        if (::lstat(next.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            reached = next;
            continue;
        }
        if (++linksFollowed > MostLinksFollowed)
            throw Failure(FailureKind::PathNotFound, std::string(name));
        if (!MayFollow(info, reached))
            throw Failure(FailureKind::PermissionDenied, std::string(name));
        const std::filesystem::path target = LinkText(next, name);
        const std::filesystem::path targetParts = target.relative_path();
        parts.insert(parts.begin(), targetParts.begin(), targetParts.end());
        if (target.is_absolute())
            reached = target.root_path();
    }
    return reached;
}

void Sync(const FileHandle& file) {
    if (::fsync(file.Get()) != 0 && errno != EINVAL)
        ThrowSystemFailure(errno, FailureKind::DeviceIoError);
}

// The text written through a descriptor and made to reach the disk.
void WriteOut(FileHandle& file, std::string_view text) {
    WriteAll(file, text);
    Sync(file);
    Close(file);
}

// The whole file from its start, without moving its offset.
std::string ReadFromStart(const FileHandle& file) {
    std::string bytes;
    char block[8192];
    for (;;) {
        const ssize_t got =
            ::pread(file.Get(), block, sizeof block, static_cast<off_t>(bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowSystemFailure(errno, FailureKind::DeviceIoError);
        if (got == 0)
            return bytes;
        bytes.append(block, static_cast<size_t>(got));
    }
}

// Makes the file hold exactly the text: written over the old bytes from the start,
// and only then is the rest of the old file cut off.
void WriteOver(const FileHandle& file, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t count =
            ::pwrite(file.Get(), text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            ThrowSystemFailure(errno, FailureKind::DeviceIoError);
        done += static_cast<size_t>(count);
    }
    if (::ftruncate(file.Get(), static_cast<off_t>(text.size())) != 0)
        ThrowSystemFailure(errno, FailureKind::DeviceIoError);
    Sync(file);
}

// Writes the file itself, for a folder that may not be written (or a file whose
// owner a new file could not keep). The old bytes are kept until the new ones are
// all there, and a write that fails puts them back; a file that may be written but
// not read cannot be given them back.
void WriteInPlace(const std::filesystem::path& target, std::string_view text) {
    constexpr int Flags = O_CLOEXEC | O_NOFOLLOW;
    FileHandle file(::open(target.c_str(), O_RDWR | Flags));
    if (!file.IsOpen() && errno == EACCES)
        file = FileHandle(::open(target.c_str(), O_WRONLY | Flags));
    if (!file.IsOpen())
        ThrowSystemFailure(errno, FailureKind::PathNotFound);
    const bool readable = (::fcntl(file.Get(), F_GETFL) & O_ACCMODE) == O_RDWR;
    const std::string old = readable ? ReadFromStart(file) : std::string();
    try {
        WriteOver(file, text);
    } catch (const Failure&) {
        if (readable) {
            try {
                WriteOver(file, old);
            } catch (const Failure&) {
                // The first failure is the one to tell; this one has the same cause.
            }
        }
        throw;
    }
    Close(file);
}

// The fresh file beside the target, removed again unless it has taken its place.
class FreshFile {
  public:
    explicit FreshFile(const std::filesystem::path& target) : fresh_(MakeFreshFileBeside(target)) {}
    FreshFile(const FreshFile&) = delete;
    FreshFile& operator=(const FreshFile&) = delete;
    ~FreshFile() {
        if (!placed_ && fresh_.error == 0)
            ::unlink(fresh_.name.c_str());
    }

    int Error() const { return fresh_.error; }
    FileHandle& File() { return fresh_.file; }
    void TakePlaceOf(const std::filesystem::path& target) {
        if (::rename(fresh_.name.c_str(), target.c_str()) != 0)
            ThrowSystemFailure(errno, FailureKind::PathNotFound);
        placed_ = true;
    }

  private:
    FreshFileBeside fresh_;
    bool placed_ = false;
};

// Gives the fresh file the old one's owner and group, as a careful editor's save
// does; false when this user may not (the file is then written in place instead, so
// that it stays its owner's).
bool TakeOwnerOf(const FileHandle& fresh, const struct stat& old) {
    struct stat made {};
    if (::fstat(fresh.Get(), &made) != 0)
        ThrowSystemFailure(errno, FailureKind::DeviceIoError);
    if (made.st_uid == old.st_uid && made.st_gid == old.st_gid)
        return true;
    if (::fchown(fresh.Get(), old.st_uid, old.st_gid) == 0)
        return true;
    if (errno == EPERM)
        return false;
    ThrowSystemFailure(errno, FailureKind::PermissionDenied);
}

void Replace(const std::filesystem::path& link, std::string_view text, std::string_view name) {
    const std::filesystem::path target = FollowLinks(link, name);
    const std::optional<struct stat> existing = StatOf(target);
    if (existing) {
        // A read-only file is the user's wish to keep it, whoever may write the folder.
        if (!S_ISREG(existing->st_mode) || (existing->st_mode & 0222) == 0 ||
            ::access(target.c_str(), W_OK) != 0)
            throw Failure(FailureKind::PermissionDenied);
    }
    FreshFile fresh(target);
    if (fresh.Error() != 0) {
        if (existing && (fresh.Error() == EACCES || fresh.Error() == EPERM)) {
            WriteInPlace(target, text);
            return;
        }
        ThrowSystemFailure(fresh.Error(), FailureKind::PathNotFound);
    }
    if (existing && !TakeOwnerOf(fresh.File(), *existing)) {
        WriteInPlace(target, text);
        return;
    }
    // After the owner: a change of owner clears the set-user and set-group bits.
    const mode_t mode = existing ? existing->st_mode & 07777 : NewFileMode & ~CurrentUmask();
    if (::fchmod(fresh.File().Get(), mode) != 0)
        ThrowSystemFailure(errno, FailureKind::PermissionDenied);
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
