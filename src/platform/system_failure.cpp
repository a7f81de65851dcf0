#include "platform/system_failure.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/failure.h"

namespace velmo {

namespace {

struct ErrnoText {
    int error;
    const char* text;
};

// What a user of the original system would have been told for each cause.
constexpr ErrnoText ErrnoTexts[] = {
    {ENOTDIR, FailureText::PathNotFound},
    {EACCES, FailureText::PermissionDenied},
    {EPERM, FailureText::PermissionDenied},
    {EROFS, FailureText::PermissionDenied},
    {EISDIR, FailureText::PermissionDenied},
    {ETXTBSY, FailureText::PermissionDenied},
    {ENOSPC, FailureText::DiskFull},
    {EDQUOT, FailureText::DiskFull},
    {EFBIG, FailureText::DiskFull},
    {ENAMETOOLONG, FailureText::BadFileName},
    {EILSEQ, FailureText::BadFileName},
    {ELOOP, FailureText::PathNotFound},
    {ENXIO, FailureText::DeviceUnavailable},
    {ENODEV, FailureText::DeviceUnavailable},
    {ENOMEDIUM, FailureText::DeviceUnavailable},
    {EIO, FailureText::DeviceIoError},
};

}  // namespace

void ThrowSystemFailure(int error, const char* missingText, std::string_view detail) {
    const std::string named(detail);
    if (error == ENOENT)
        throw Failure(missingText, named, error);
    for (const ErrnoText& entry : ErrnoTexts)
        if (entry.error == error)
            throw Failure(entry.text, named, error);
    throw Failure(FailureText::DeviceIoError, named, error);
}

std::string HostErrorText(int error) {
    return std::strerror(error);
}

}  // namespace velmo
