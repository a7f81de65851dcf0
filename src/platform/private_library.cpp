#include "platform/private_library.h"

#include <unistd.h>

#include <array>

namespace velmo {

namespace {

// The folder of the running program, with its closing slash; empty when unknown.
std::string ProgramFolder() {
    std::array<char, 4096> path{};
    ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) == path.size())
        return {};
    std::string folder(path.data(), static_cast<size_t>(length));
    return folder.substr(0, folder.rfind('/') + 1);
}

}  // namespace

std::string PrivateLibraryPath(std::string_view file) {
    const std::string folder = ProgramFolder();
    // VELMO_PRIVATE_LIBRARY_DIR is the private folder's path from the program's installed
    // folder (CMake works it out from the install folders).
    const std::string installed = folder + VELMO_PRIVATE_LIBRARY_DIR + "/" + std::string(file);
    const std::string beside = folder + std::string(file);
    if (::access(installed.c_str(), F_OK) != 0 && ::access(beside.c_str(), F_OK) == 0)
        return beside;
    return installed;
}

}  // namespace velmo
