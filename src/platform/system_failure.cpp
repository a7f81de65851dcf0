/*
 * Turns an error number into a thrown Failure by looking its kind up in a table, and keeps the
 * number in the Failure beside the kind.
 */
#include "platform/system_failure.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/failure.h"

namespace velmo {

namespace {

struct ErrnoKind {
    int error;
    FailureKind kind;
};

// What a user of the original system would have been told for each cause.
constexpr ErrnoKind ErrnoKinds[] = {
    {ENOTDIR, FailureKind::PathNotFound},
    {EACCES, FailureKind::PermissionDenied},
    {EPERM, FailureKind::PermissionDenied},
    {EROFS, FailureKind::PermissionDenied},
    {EISDIR, FailureKind::PermissionDenied},
    {ETXTBSY, FailureKind::PermissionDenied},
    {ENOSPC, FailureKind::DiskFull},
    {EDQUOT, FailureKind::DiskFull},
    {EFBIG, FailureKind::DiskFull},
    {ENAMETOOLONG, FailureKind::BadFileName},
    {EILSEQ, FailureKind::BadFileName},
    {ELOOP, FailureKind::PathNotFound},
    {ENXIO, FailureKind::DeviceUnavailable},
    {ENODEV, FailureKind::DeviceUnavailable},
    {ENOMEDIUM, FailureKind::DeviceUnavailable},
    {EIO, FailureKind::DeviceIoError},
};

}  // namespace

void ThrowSystemFailure(int error, FailureKind missing, std::string_view detail) {
    const std::string named(detail);
    // ENOENT is answered before the table and has no row in it, because its kind depends on what
    // the caller was looking for.
    if (error == ENOENT)
        throw Failure(missing, named, error);
    for (const ErrnoKind& entry : ErrnoKinds)
        if (entry.error == error)
            throw Failure(entry.kind, named, error);
    // A number without a row, such as EINVAL, ends here, so the function never returns, as
    // [[noreturn]] promises.
    throw Failure(FailureKind::DeviceIoError, named, error);
}

// The string is a copy, since a later strerror call may overwrite the text it points to.
std::string HostErrorText(int error) {
    return std::strerror(error);
}

}  // namespace velmo
