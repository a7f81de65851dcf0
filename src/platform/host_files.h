#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_handle.h"

namespace velmo {

// Files by host path as the command line names them, judged in the host's own words
// (strerror), for the messages of the runs without a terminal.

// Why the path cannot be read as an ordinary file ("No such file or directory", "Is a
// directory"); nothing when it can.
std::optional<std::string> ReadingProblem(const std::filesystem::path& path);

// Why a file cannot be written at the path; nothing when it can. A missing file is made,
// empty, as the write that follows would make it.
std::optional<std::string> WritingProblem(const std::filesystem::path& path);

// The size of the file in bytes; 0 when it cannot be told (a pipe, say).
uint64_t FileSizeOf(const std::filesystem::path& path);
uint64_t FileSizeOf(const FileHandle& file);

// How messages name the two streams, as the host's tools name them.
inline constexpr const char* StandardInputName = "standard input";
inline constexpr const char* StandardOutputName = "standard output";

// A descriptor of its own for standard output, so that closing it leaves standard
// output open.
FileHandle DuplicateStandardOutput();
// The same for standard input, read as a stream.
FileHandle DuplicateStandardInput();

// Writes the text on standard output and makes sure it got there; a failure throws
// Failure naming "standard output".
void WriteStandardOutput(std::string_view text);

bool IsTerminal(const FileHandle& file);

bool StandardErrorIsTerminal();

}  // namespace velmo
