#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace velmo {

// A run-time failure of a file, device, conversion or calculation. It abandons the
// running operation; the main menu's trap closes every channel and redraws the menu.
// The message names the kind of failure; the detail, when there is one, says what
// it happened to or what the host said (a file's name, the spooler's own words).
// A failure of a system call keeps the host's error number, so that the command
// line can word it as the host's own tools do.
class Failure : public std::runtime_error {
  public:
    explicit Failure(const std::string& message, std::string detail = {}, int hostError = 0)
        : std::runtime_error(message), detail_(std::move(detail)), hostError_(hostError) {}
    const std::string& Detail() const { return detail_; }
    // The errno of the system call that failed; 0 for other failures.
    int HostError() const { return hostError_; }
    // The message, then ": " and the detail when there is one.
    std::string FullText() const {
        return detail_.empty() ? std::string(what()) : std::string(what()) + ": " + detail_;
    }

  private:
    std::string detail_;
    int hostError_ = 0;
};

// The same failure with a detail, unless it already has one: the layers that know a
// name add it to failures that rose without one.
inline Failure WithDetail(const Failure& failure, std::string_view detail) {
    if (!failure.Detail().empty() || detail.empty())
        return failure;
    return Failure(failure.what(), std::string(detail), failure.HostError());
}

// Messages the failures carry.
namespace FailureText {
inline constexpr const char* InputPastEnd = "Input past end of file";
inline constexpr const char* Overflow = "Overflow";
inline constexpr const char* DivisionByZero = "Division by zero";
inline constexpr const char* IllegalFunctionCall = "Illegal function call";
inline constexpr const char* FileNotFound = "File not found";
inline constexpr const char* PathNotFound = "Path not found";
inline constexpr const char* FileAlreadyOpen = "File already open";
inline constexpr const char* BadFileName = "Bad file name";
inline constexpr const char* BadFileMode = "Bad file mode";
inline constexpr const char* BadFileNumber = "Bad file number";
inline constexpr const char* PermissionDenied = "Permission denied";
inline constexpr const char* DiskFull = "Disk full";
inline constexpr const char* DeviceIoError = "Device I/O error";
inline constexpr const char* DeviceUnavailable = "Device unavailable";
inline constexpr const char* DeviceTimeout = "Device timeout";
inline constexpr const char* OutOfMemory = "Out of memory";
}  // namespace FailureText

}  // namespace velmo
