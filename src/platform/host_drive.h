/*
 * Puts the host's file system behind the Drive interface, so that callers holding a Drive need not
 * know which kind they have. The class adds no data of its own.
 */
#pragma once

#include "platform/drive.h"

namespace velmo {

// The host's own files, by host path.
class HostDrive : public Drive {
  public:
    FileHandle OpenForReading(const std::filesystem::path& path) override;
    FileHandle OpenStreamForReading(const std::filesystem::path& path, EndCheck& ends) override;
    FileHandle OpenForWriting(const std::filesystem::path& path) override;
    // A failure comes back as an errno value in the result, not as an exception.
    PathLook Look(const std::filesystem::path& path) override;
    std::vector<std::string> NamesIn(const std::filesystem::path& folder) override;
    uint64_t FreeSpace(const std::filesystem::path& path) override;
    std::filesystem::path Settled(const std::filesystem::path& path) override;
    std::optional<std::string> ReadingProblem(const std::filesystem::path& path) override;
    void ReplaceFileContents(const std::filesystem::path& target, std::string_view text,
                             std::string_view name) override;
};

}  // namespace velmo
