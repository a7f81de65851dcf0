/*
 * Builds the host services around one shared end check, reading the current directory once, while
 * the names are being made.
 */
#include "platform/host_services.h"

#include <string>
#include <system_error>

#include "platform/failure.h"

namespace velmo {

namespace {

std::filesystem::path CurrentDirectory() {
    std::error_code error;
    std::filesystem::path directory = std::filesystem::current_path(error);
    if (error)
        throw Failure::Worded(FailureKind::PathNotFound,
                              "cannot read the current directory: " + error.message());
    return directory;
}

}  // namespace

// Members are built in their declared order, so drive_ is there before names_ takes it.
HostServices::HostServices(EndCheck& ends)
    : ends_(ends), printer_(ends), names_(drive_, "/", CurrentDirectory()), http_(ends) {}

}  // namespace velmo
