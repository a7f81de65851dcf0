#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/drive.h"
#include "platform/failure.h"

namespace velmo {

// Files and folders kept in memory, behind the same interface as the host's, for runs
// that must not touch a disk (the fuzz targets, tests of everything above the files).
// Paths are absolute from "/" (a relative path is taken from "/"); there are no links,
// devices, pipes or permissions, and a write never runs out of space. What it does
// have behaves as the host's files do: the same failures for a missing file or
// folder, a folder where a file is wanted and a file where a folder is wanted; an
// open file sees writes made through other handles, and a replaced file is a new
// file under the old name.
class MemoryDrive : public Drive {
  public:
    // The free space FreeSpace tells, whatever is written.
    static constexpr uint64_t DefaultFreeSpace = uint64_t{1} << 30;
    explicit MemoryDrive(uint64_t freeSpace = DefaultFreeSpace);
    ~MemoryDrive() override;
    // A drive of its own with the same files, folders and numbers: what is written on
    // either is not seen on the other (a drive set up once, copied for every run).
    MemoryDrive(const MemoryDrive& other);
    MemoryDrive& operator=(const MemoryDrive&) = delete;

    // Setting the drive up, and looking at it afterwards: each folder on the way is
    // made as needed. These throw Failure as the openers do when a file stands where a
    // folder is needed, or a folder where a file is.
    void MakeFolder(const std::filesystem::path& path);
    void WriteFile(const std::filesystem::path& path, std::string_view bytes);
    std::string ReadFile(const std::filesystem::path& path);
    // Removes a file or a folder with everything in it; nothing when it is not there.
    void Remove(const std::filesystem::path& path);

    FileHandle OpenForReading(const std::filesystem::path& path) override;
    FileHandle OpenStreamForReading(const std::filesystem::path& path, EndCheck& ends) override;
    FileHandle OpenForWriting(const std::filesystem::path& path) override;
    PathLook Look(const std::filesystem::path& path) override;
    std::vector<std::string> NamesIn(const std::filesystem::path& folder) override;
    uint64_t FreeSpace(const std::filesystem::path& path) override;
    std::filesystem::path Settled(const std::filesystem::path& path) override;
    std::optional<std::string> ReadingProblem(const std::filesystem::path& path) override;
    void ReplaceFileContents(const std::filesystem::path& target, std::string_view text,
                             std::string_view name) override;

  private:
    struct Node;
    struct Walk;
    Walk Find(const std::filesystem::path& path) const;
    Node& MakeFile(const std::filesystem::path& path, FailureKind missing);
    FileHandle Open(const Node& node, bool forReading) const;

    // By absolute path without a trailing "/"; hashed, since every name the program
    // looks at is a walk of lookups, and a folder's entries are found by a scan.
    std::unordered_map<std::string, Node> nodes_;
    unsigned long long nextInode_ = 2;
    uint64_t freeSpace_;
};

}  // namespace velmo
