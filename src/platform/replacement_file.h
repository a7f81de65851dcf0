#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_handle.h"

namespace velmo {

// A new file for a target (a host path), written piece by piece beside it under a
// fresh name made for it, that takes the target's place in one step only when it is
// put in place: until then the target stays exactly as it was, and a file let go of
// before is removed. It has the target's permission bits (a new target those of a
// new file). A symbolic link is followed and its target replaced, the link kept. A
// target that may not be written (read-only, or no ordinary file) is refused with
// "Permission denied" before anything is made. Failures throw Failure with `name` as
// the detail.
class ReplacementFile {
  public:
    ReplacementFile(const std::filesystem::path& target, std::string_view name);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    void Write(std::string_view bytes);
    // Writes the file out to the disk and closes it; it may then be read at Path().
    void Finish();
    const std::filesystem::path& Path() const { return path_; }
    // The finished file takes the target's place, with the modification time given
    // (seconds since 1970-01-01 UTC) or that of its writing.
    void PutInPlace(std::optional<int64_t> modified);

  private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    std::string name_;
    FileHandle file_;
    bool placed_ = false;
};

// The modification time of the file a path leads to (seconds since 1970-01-01 UTC),
// if an ordinary file is there.
std::optional<int64_t> ModificationTimeOf(const std::filesystem::path& path);

}  // namespace velmo
