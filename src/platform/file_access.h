#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/file_handle.h"
#include "platform/file_status.h"

namespace velmo {

class EndCheck;

// Files on the host, reached by host path. Every failure throws Failure with the
// message of its cause. The operations on an open file serve the files of every drive
// (see Drive); the openers by path are the host's, which HostDrive passes on.

// An existing ordinary file, for reading from its start. A folder is not found; a
// device or pipe under a file's name is refused rather than waited on.
FileHandle OpenForReading(const std::filesystem::path& path);
// A bulletin named on the command line, for reading once from its start: an ordinary
// file, a pipe (a FIFO, /dev/stdin, a process substitution) or a character device,
// which is waited on as it is read. A folder is "Is a directory"; other kinds
// (sockets, block devices) are refused. `ends` is asked when a signal breaks the wait.
FileHandle OpenStreamForReading(const std::filesystem::path& path, EndCheck& ends);
// An ordinary file for writing, created when missing and not emptied, so that a file
// found open elsewhere can be refused untouched.
FileHandle OpenForWriting(const std::filesystem::path& path);

// Reads what is there up to the capacity; 0 at the end of the file. A pipe without
// data is waited on; `ends` is asked when a signal breaks the wait, so a signal that
// asks the program to end is heard while it waits.
size_t ReadSome(const FileHandle& file, char* buffer, size_t capacity, EndCheck& ends);
void WriteAll(const FileHandle& file, std::string_view bytes);
// Empties the file; one already empty is not touched. The descriptor may be given a
// fresh opening of the same file, at the same position.
void Truncate(const FileHandle& file);
// Closes the file, reporting what the host says of data not yet on disk.
void Close(FileHandle& file);

FileIdentity IdentityOf(const FileHandle& file);
// The size of an ordinary file; nullopt for a pipe, a device or anything whose size
// is not known before it is read.
std::optional<uint64_t> RegularFileSize(const FileHandle& file);
// The identity of the file a path leads to, if one is there.
std::optional<FileIdentity> IdentityOfName(const std::filesystem::path& path);
// The identity of what a write would change: nothing for a character device (such as
// /dev/null, whose identity says nothing of any contents) or, by name, a missing file.
std::optional<FileIdentity> ContentsIdentity(const FileHandle& file);
std::optional<FileIdentity> ContentsIdentity(const std::filesystem::path& path);

}  // namespace velmo
