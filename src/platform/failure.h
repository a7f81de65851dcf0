#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace velmo {

// What went wrong, for the code that catches a failure and must tell one cause from
// another; the message is for people only.
enum class FailureKind {
    InputPastEnd,
    Overflow,
    DivisionByZero,
    IllegalFunctionCall,
    FileNotFound,
    PathNotFound,
    FileAlreadyOpen,
    BadFileName,
    BadFileMode,
    BadFileNumber,
    PermissionDenied,
    DiskFull,
    DeviceIoError,
    DeviceUnavailable,
    DeviceTimeout,
    OutOfMemory,
    // Failures of the command line and the bulletin readers, worded where they arise.
    BadBulletin,      // a bulletin whose form the reader refuses
    BadSettings,      // a configuration file that cannot be used
    NoSets,           // a bulletin without a single set
    NothingSelected,  // no names to look for
    NoTerminal,       // an answer waited for where nobody can give one
    OwnFileAsOutput,  // an output that would write over a file the run reads
    DownloadFailed,   // a transfer that brought no answer to use (an HTTP status, a timeout)
};

// The message a failure of this kind carries unless it is worded where it arises.
constexpr const char* FailureKindText(FailureKind kind) {
    switch (kind) {
        case FailureKind::InputPastEnd:
            return "Input past end of file";
        case FailureKind::Overflow:
            return "Overflow";
        case FailureKind::DivisionByZero:
            return "Division by zero";
        case FailureKind::IllegalFunctionCall:
            return "Illegal function call";
        case FailureKind::FileNotFound:
            return "File not found";
        case FailureKind::PathNotFound:
            return "Path not found";
        case FailureKind::FileAlreadyOpen:
            return "File already open";
        case FailureKind::BadFileName:
            return "Bad file name";
        case FailureKind::BadFileMode:
            return "Bad file mode";
        case FailureKind::BadFileNumber:
            return "Bad file number";
        case FailureKind::PermissionDenied:
            return "Permission denied";
        case FailureKind::DiskFull:
            return "Disk full";
        case FailureKind::DeviceIoError:
            return "Device I/O error";
        case FailureKind::DeviceUnavailable:
            return "Device unavailable";
        case FailureKind::DeviceTimeout:
            return "Device timeout";
        case FailureKind::OutOfMemory:
            return "Out of memory";
        case FailureKind::BadBulletin:
            return "Bad bulletin";
        case FailureKind::BadSettings:
            return "Bad settings";
        case FailureKind::NoSets:
            return "No element sets";
        case FailureKind::NothingSelected:
            return "Nothing selected";
        case FailureKind::NoTerminal:
            return "No terminal";
        case FailureKind::OwnFileAsOutput:
            return "Output over an own file";
        case FailureKind::DownloadFailed:
            return "Download failed";
    }
    return "Unknown failure";
}

// A run-time failure of a file, device, conversion or calculation. It abandons the
// running operation; the main menu's trap closes every channel and redraws the menu.
// The kind says what went wrong and gives the message; the detail, when there is
// one, says what it happened to or what the host said (a file's name, the spooler's
// own words). A failure of a system call keeps the host's error number, so that the
// command line can word it as the host's own tools do.
class Failure : public std::runtime_error {
  public:
    explicit Failure(FailureKind kind, std::string detail = {}, int hostError = 0)
        : Failure(kind, FailureKindText(kind), std::move(detail), hostError) {}
    // A failure whose message is worded where it arises ("JSON: file larger than 4 GiB").
    static Failure Worded(FailureKind kind, const std::string& message, std::string detail = {},
                          int hostError = 0) {
        return Failure(kind, message, std::move(detail), hostError);
    }

    FailureKind Kind() const { return kind_; }
    const std::string& Detail() const { return detail_; }
    // The errno of the system call that failed; 0 for other failures.
    int HostError() const { return hostError_; }

  private:
    Failure(FailureKind kind, const std::string& message, std::string detail, int hostError)
        : std::runtime_error(message),
          kind_(kind),
          detail_(std::move(detail)),
          hostError_(hostError) {}

    FailureKind kind_;
    std::string detail_;
    int hostError_ = 0;
};

// The same failure with a detail, unless it already has one: the layers that know a
// name add it to failures that rose without one.
inline Failure WithDetail(const Failure& failure, std::string_view detail) {
    if (!failure.Detail().empty() || detail.empty())
        return failure;
    return Failure::Worded(failure.Kind(), failure.what(), std::string(detail),
                           failure.HostError());
}

}  // namespace velmo
