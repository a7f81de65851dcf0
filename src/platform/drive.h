#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_handle.h"
#include "platform/file_status.h"

namespace velmo {

class EndCheck;

// What a look at a path found: the file's status, or the host's error number for why
// nothing could be told (ENOENT when nothing is there).
struct PathLook {
    int error = 0;
    FileStatus status;
    bool Found() const { return error == 0; }
};

// The files the program reaches by path: the host's (HostDrive) or files and folders
// kept in memory (MemoryDrive). Failures throw Failure with the message of their cause,
// worded as file_access.h words them.
class Drive {
  public:
    virtual ~Drive() = default;

    // See OpenForReading, OpenStreamForReading and OpenForWriting in file_access.h.
    virtual FileHandle OpenForReading(const std::filesystem::path& path) = 0;
    virtual FileHandle OpenStreamForReading(const std::filesystem::path& path, EndCheck& ends) = 0;
    virtual FileHandle OpenForWriting(const std::filesystem::path& path) = 0;
    // What the path leads to, links followed.
    virtual PathLook Look(const std::filesystem::path& path) = 0;
    // The names in a folder, "." and ".." among them, in no particular order; a folder
    // that cannot be read throws Failure ("Path not found" when it is not there).
    virtual std::vector<std::string> NamesIn(const std::filesystem::path& folder) = 0;
    // The bytes that may still be written on the file system holding the path.
    virtual uint64_t FreeSpace(const std::filesystem::path& path) = 0;
    // The path made absolute, with the links and dot components of its existing part
    // resolved.
    virtual std::filesystem::path Settled(const std::filesystem::path& path) = 0;
    // See ReadingProblem in host_files.h.
    virtual std::optional<std::string> ReadingProblem(const std::filesystem::path& path) = 0;
    // See ReplaceFileContents in file_replacement.h.
    virtual void ReplaceFileContents(const std::filesystem::path& target, std::string_view text,
                                     std::string_view name) = 0;

    // The identity of the file a path leads to, if one is there.
    std::optional<FileIdentity> IdentityOfName(const std::filesystem::path& path);
    // The identity of what a write by this name would change: nothing for a missing
    // file or a character device (such as /dev/null, whose identity says nothing of
    // any contents).
    std::optional<FileIdentity> ContentsIdentity(const std::filesystem::path& path);
};

}  // namespace velmo
