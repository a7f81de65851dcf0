#pragma once

#include <stdexcept>
#include <string>

namespace velmo {

// A run-time failure of a file, device, conversion or calculation. It abandons the
// running operation; the main menu's trap closes every channel and redraws the menu.
// The message is shown only when a failure ends start-up.
class Failure : public std::runtime_error {
  public:
    explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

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
}  // namespace FailureText

}  // namespace velmo
