#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace velmo::testing {

// The folder of real public bulletins kept beside the project (not part of it):
// $VELMO_BULLETINS, else shared/bulletins next to the source tree. Absent on a
// user's machine, where the tests that use it skip.
inline std::optional<std::filesystem::path> SharedBulletinPath(const std::string& name) {
    std::filesystem::path folder;
    if (const char* env = std::getenv("VELMO_BULLETINS"))
        folder = env;
    else
        folder = std::filesystem::path(VELMO_SOURCE_DIR) / ".." / "shared" / "bulletins";
    std::filesystem::path file = folder / name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    return file;
}

}  // namespace velmo::testing
