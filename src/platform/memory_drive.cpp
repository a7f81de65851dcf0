/*
 * Keeps a whole file tree in one flat hash map from absolute path to node, so a folder holds no
 * list of its entries and moving through the tree means building and looking up keys. Find
 * resolves a path to a node or an error number, and the calls that take a path into the tree turn
 * that into a handle, a failure or a change to the map. File bytes sit behind shared pointers, so
 * handles see writes made in place and outlive the removal of the name.
 */
#include "platform/memory_drive.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/failure.h"
#include "platform/system_failure.h"

namespace velmo {

namespace fs = std::filesystem;

// A folder's bytes pointer is null and a file's is set; code that has ruled out a folder
// dereferences it without a check.
struct MemoryDrive::Node {
    bool folder = false;
    std::shared_ptr<std::string> bytes;  // a file's, shared with its open handles
    unsigned long long inode = 0;
};

// Where a path led: the node, or the error number of the step that failed. A missing
// last component below an existing folder is the one a file may be made for.
struct MemoryDrive::Walk {
    int error = 0;
    // On success the resolved key, free of dots and doubled slashes; on ENOENT the path up to and
    // including the missing component, which is the key a new node gets.
    std::string key;
    Node* node = nullptr;
    bool onlyLastMissing = false;
};

namespace {

constexpr const char* Root = "/";

// "/a/b" gives "/a"; "/a" and "/" both have their last slash at 0 and give "/", so ".." at the
// root stays there.
std::string ParentOf(const std::string& key) {
    const size_t slash = key.rfind('/');
    return slash == 0 ? std::string(Root) : key.substr(0, slash);
}

// A file opened on the drive: its bytes stay alive while the handle is open, as an
// opened file's do when its name is replaced.
class MemoryFile : public OpenFile {
  public:
    MemoryFile(std::shared_ptr<std::string> bytes, FileIdentity identity, bool reading)
        : bytes_(std::move(bytes)), identity_(identity), reading_(reading) {}

    size_t ReadSome(char* buffer, size_t capacity) override {
        if (!reading_)
            ThrowSystemFailure(EBADF, FailureKind::DeviceIoError);
        // Another handle may have shortened the shared bytes and left the position past the end;
        // without this check the subtraction below would wrap.
        if (position_ >= bytes_->size())
            return 0;
        const size_t count = std::min(capacity, bytes_->size() - position_);
        std::memcpy(buffer, bytes_->data() + position_, count);
        position_ += count;
        return count;
    }
    void WriteAll(std::string_view bytes) override {
        if (reading_)
            ThrowSystemFailure(EBADF, FailureKind::DeviceIoError);
        // Truncate leaves position_ where it was, so a gap can open: after 5 bytes written and a
        // truncation, writing 3 more grows the string from 0 to 8, the first five being zeros.
        if (bytes_->size() < position_ + bytes.size())
            bytes_->resize(position_ + bytes.size(), '\0');
        bytes_->replace(position_, bytes.size(), bytes);
        position_ += bytes.size();
    }
    void Truncate() override {
        if (reading_)
            ThrowSystemFailure(EINVAL, FailureKind::PermissionDenied);
        bytes_->clear();
    }
    FileStatus Status() const override { return {FileKind::File, bytes_->size(), identity_}; }

  private:
    std::shared_ptr<std::string> bytes_;
    FileIdentity identity_;
    bool reading_;
    size_t position_ = 0;
};

}  // namespace

// Find dereferences the root's entry without checking for a miss, so it must exist from the start;
// Remove refuses to erase it. It takes inode 1, and nextInode_ starts at 2.
MemoryDrive::MemoryDrive(uint64_t freeSpace) : freeSpace_(freeSpace) {
    nodes_.emplace(Root, Node{true, nullptr, 1});
}

MemoryDrive::MemoryDrive(const MemoryDrive& other)
    : nodes_(other.nodes_), nextInode_(other.nextInode_), freeSpace_(other.freeSpace_) {
    // The files' bytes are shared with their handles, so each gets a copy of its own.
    for (auto& entry : nodes_)
        if (entry.second.bytes)
            entry.second.bytes = std::make_shared<std::string>(*entry.second.bytes);
}

// Defined here because destroying the map needs the complete Node, which the header only declares.
MemoryDrive::~MemoryDrive() = default;

// Walks the path's components as text: the drive is asked for every name the
// program looks at, so the walk makes no path objects on the way.
MemoryDrive::Walk MemoryDrive::Find(const fs::path& path) const {
    Walk walk;
    const std::string_view text = path.native();
    // The key grows a component at a time up to at most the path's length.
    walk.key.reserve(text.size() + 1);
    walk.key = Root;
    // The walk is const but hands out writable nodes, which MakeFile's callers need. Such a
    // pointer stays valid while the map grows, until its entry is erased.
    walk.node = const_cast<Node*>(&nodes_.find(Root)->second);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view name = text.substr(start, end - start);
        // In "/a/b/" the last component is the empty one after the slash, not b. So a missing b
        // does not count as the last, and no file is made for it, while an existing file b fails
        // with ENOTDIR below.
        const bool last = end == text.size();
        start = end + 1;
        if (name.empty() && !last)
            continue;  // the root, or a doubled separator
        if (!walk.node->folder) {
            walk.error = ENOTDIR;
            walk.node = nullptr;
            return walk;
        }
        // A trailing slash or a "." only demands that the node reached so far is a folder; an
        // empty path ends here too and gives the root.
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            walk.key = ParentOf(walk.key);
        } else {
            if (walk.key.size() > 1)
                walk.key += '/';
            walk.key += name;
        }
        auto found = nodes_.find(walk.key);
        if (found == nodes_.end()) {
            walk.error = ENOENT;
            walk.node = nullptr;
            walk.onlyLastMissing = last;
            return walk;
        }
        walk.node = const_cast<Node*>(&found->second);
    }
    return walk;
}

// An existing file comes back with its bytes untouched, so OpenForWriting does not empty it. The
// caller chooses the failure kind; the error number comes from the walk, or is EISDIR for a
// folder.
MemoryDrive::Node& MemoryDrive::MakeFile(const fs::path& path, FailureKind missing) {
    Walk walk = Find(path);
    if (walk.node != nullptr && walk.node->folder)
        ThrowSystemFailure(EISDIR, missing);
    if (walk.node != nullptr)
        return *walk.node;
    if (!walk.onlyLastMissing)
        ThrowSystemFailure(walk.error, missing);
    return nodes_[walk.key] = Node{false, std::make_shared<std::string>(), nextInode_++};
}

FileHandle MemoryDrive::Open(const Node& node, bool forReading) const {
    return FileHandle(
        std::make_unique<MemoryFile>(node.bytes, FileIdentity{0, node.inode}, forReading));
}

void MemoryDrive::MakeFolder(const fs::path& path) {
    // Each walk stops at the first missing folder, whose key is then added. For "/a/b" on an empty
    // drive the first pass adds "/a", the second "/a/b", and the third finds it and returns.
    for (;;) {
        const Walk walk = Find(path);
        if (walk.node != nullptr && !walk.node->folder)
            ThrowSystemFailure(ENOTDIR, FailureKind::PathNotFound);
        if (walk.node != nullptr)
            return;
        if (walk.error != ENOENT)
            ThrowSystemFailure(walk.error, FailureKind::PathNotFound);
        // One folder more on the way each time round.
        nodes_.emplace(walk.key, Node{true, nullptr, nextInode_++});
    }
}

// Assigns into the existing string, so the inode stays and open handles see the new bytes, unlike
// ReplaceFileContents.
void MemoryDrive::WriteFile(const fs::path& path, std::string_view bytes) {
    MakeFolder(path.parent_path());
    *MakeFile(path, FailureKind::PathNotFound).bytes = bytes;
}

std::string MemoryDrive::ReadFile(const fs::path& path) {
    // Opened for its checks: it throws for a missing path or a folder, so the node below is known
    // to be a file.
    FileHandle file = OpenForReading(path);
    return *Find(path).node->bytes;
}

void MemoryDrive::Remove(const fs::path& path) {
    const Walk walk = Find(path);
    if (walk.node == nullptr || walk.key == Root)
        return;
    // The slash keeps siblings apart: removing "/a" takes "/a/b" but leaves "/ab".
    const std::string below = walk.key + "/";
    std::erase_if(nodes_, [&](const auto& entry) { return entry.first.starts_with(below); });
    nodes_.erase(walk.key);
}

FileHandle MemoryDrive::OpenForReading(const fs::path& path) {
    const Walk walk = Find(path);
    if (walk.node == nullptr)
        ThrowSystemFailure(walk.error, FailureKind::FileNotFound);
    if (walk.node->folder)
        throw Failure(FailureKind::FileNotFound);
    return Open(*walk.node, true);
}

// Differs from OpenForReading in that a folder's failure also carries EISDIR. The end check goes
// unused, since reading from memory never waits.
FileHandle MemoryDrive::OpenStreamForReading(const fs::path& path, EndCheck&) {
    const Walk walk = Find(path);
    if (walk.node == nullptr)
        ThrowSystemFailure(walk.error, FailureKind::FileNotFound);
    if (walk.node->folder)
        throw Failure(FailureKind::FileNotFound, {}, EISDIR);
    return Open(*walk.node, true);
}

FileHandle MemoryDrive::OpenForWriting(const fs::path& path) {
    return Open(MakeFile(path, FailureKind::PathNotFound), false);
}

// A path that leads nowhere is an answer here, not an exception: the walk's error number with an
// empty status.
PathLook MemoryDrive::Look(const fs::path& path) {
    const Walk walk = Find(path);
    if (walk.node == nullptr)
        return {walk.error, {}};
    const Node& node = *walk.node;
    return {0,
            {node.folder ? FileKind::Directory : FileKind::File,
             node.folder ? 0 : node.bytes->size(),
             {0, node.inode}}};
}

std::vector<std::string> MemoryDrive::NamesIn(const fs::path& folder) {
    const Walk walk = Find(folder);
    if (walk.node == nullptr)
        ThrowSystemFailure(walk.error, FailureKind::PathNotFound);
    if (!walk.node->folder)
        ThrowSystemFailure(ENOTDIR, FailureKind::PathNotFound);
    std::vector<std::string> names = {".", ".."};
    // The root's key already ends in a slash; adding another would give "//", which no key starts
    // with.
    const std::string below = walk.key == Root ? walk.key : walk.key + "/";
    for (const auto& entry : nodes_) {
        if (!entry.first.starts_with(below))
            continue;
        // Below "/a", "/a/b" leaves "b", which is listed, and "/a/b/c" leaves "b/c", which lies
        // deeper and is skipped. The root's own entry leaves nothing. Names come in the map's
        // order, which is unspecified.
        const std::string_view rest = std::string_view(entry.first).substr(below.size());
        if (!rest.empty() && rest.find('/') == std::string_view::npos)
            names.emplace_back(rest);
    }
    return names;
}

uint64_t MemoryDrive::FreeSpace(const fs::path&) {
    return freeSpace_;
}

// Works on the text alone, without looking at the drive: "a/../b/" becomes "/b/" and then "/b".
// The length test keeps "/" itself from being stripped to nothing.
fs::path MemoryDrive::Settled(const fs::path& path) {
    fs::path settled = (fs::path(Root) / path.relative_path()).lexically_normal();
    std::string text = settled.generic_string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::optional<std::string> MemoryDrive::ReadingProblem(const fs::path& path) {
    const Walk walk = Find(path);
    if (walk.node == nullptr)
        return HostErrorText(walk.error);
    if (walk.node->folder)
        return HostErrorText(EISDIR);
    return std::nullopt;
}

void MemoryDrive::ReplaceFileContents(const fs::path& target, std::string_view text,
                                      std::string_view name) {
    const Walk walk = Find(target);
    if (walk.node != nullptr && walk.node->folder)
        ThrowSystemFailure(EISDIR, FailureKind::PathNotFound, name);
    if (walk.node == nullptr && !walk.onlyLastMissing)
        ThrowSystemFailure(walk.error, FailureKind::PathNotFound, name);
    // A new string and a new inode under the old key: handles opened earlier keep the old bytes
    // and identity.
    nodes_[walk.key] = Node{false, std::make_shared<std::string>(text), nextInode_++};
}

}  // namespace velmo
