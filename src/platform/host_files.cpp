/*
 * Judges host paths by opening them and examining the opened descriptor, and gives the standard
 * streams handles of their own. The two problem checks return text and the size queries turn a
 * failure into 0, while the stream functions throw Failure with the stream's name.
 */
#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/system_failure.h"

namespace velmo {

namespace {

constexpr const char* NotAnOrdinaryFile = "Not an ordinary file";

std::string HostWords(int error) {
    return std::strerror(error);
}

// The problem with an opened descriptor that must be an ordinary file.
std::optional<std::string> OrdinaryFileProblem(const FileHandle& file) {
    // Asks the descriptor, not the path, so the verdict is on the very file that was opened.
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        return HostWords(errno);
    // A folder opens for reading without an error, so it has to be caught here.
    if (S_ISDIR(info.st_mode))
        return HostWords(EISDIR);
    if (!S_ISREG(info.st_mode))
        return std::string(NotAnOrdinaryFile);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ReadingProblem(const std::filesystem::path& path) {
    // Not blocking: a pipe under the name must be judged, not waited on.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.IsOpen())
        return HostWords(errno);
    return OrdinaryFileProblem(file);
}

std::optional<std::string> WritingProblem(const std::filesystem::path& path) {
    struct stat info {};
    // A failing stat is no problem yet: a missing file goes on to be made by the open below.
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return HostWords(EISDIR);
    // Without O_TRUNC an existing file keeps its contents. O_NONBLOCK makes a pipe that has no
    // reader fail at once instead of waiting for one.
    FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666));
    if (!file.IsOpen())
        return HostWords(errno);
    return OrdinaryFileProblem(file);
}

// An empty file gives 0 too, so 0 alone does not tell a failure.
uint64_t FileSizeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return static_cast<uint64_t>(info.st_size);
}

uint64_t FileSizeOf(const FileHandle& file) {
    // A kept file has no descriptor for fstat to ask.
    if (file.Kept() != nullptr)
        return RegularFileSize(file).value_or(0);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return static_cast<uint64_t>(info.st_size);
}

FileHandle DuplicateStandardOutput() {
    // The duplicate shares its file offset with the original, and close-on-exec keeps it from
    // programs started later.
    FileHandle output(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0));
    if (!output.IsOpen())
        ThrowSystemFailure(errno, FailureKind::BadFileNumber, StandardOutputName);
    return output;
}

FileHandle DuplicateStandardInput() {
    FileHandle input(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
    if (!input.IsOpen())
        ThrowSystemFailure(errno, FailureKind::BadFileNumber, StandardInputName);
    return input;
}

void WriteStandardOutput(std::string_view text) {
    FileHandle output = DuplicateStandardOutput();
    try {
        WriteAll(output, text);
        // Closing can report a write error that came late, so it belongs inside the try.
        Close(output);
    } catch (const Failure& failure) {
        throw WithDetail(failure, StandardOutputName);
    }
}

bool IsTerminal(const FileHandle& file) {
    if (file.Kept() != nullptr)
        return false;
    return ::isatty(file.Get()) == 1;
}

bool StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace velmo
