#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/dos_names.h"
#include "platform/memory_drive.h"

namespace velmo::testing {

// Drive C: in memory, with a current directory inside it ("home/ann" unless told
// otherwise, so C:\HOME\ANN): the same shape as TempDrive for BasicProgramRig, for
// the tests and fuzz targets that need files but do not test the host's. Host paths
// are those of the memory drive, from "/".
class MemoryTestDrive {
  public:
    explicit MemoryTestDrive(const std::filesystem::path& currentFolder = "home/ann")
        : current_(root_ / currentFolder) {
        files_.MakeFolder(current_);
    }
    // On a copy of files set up once (paths from "/"), so a run starts from them
    // without making them again.
    explicit MemoryTestDrive(const MemoryDrive& files,
                             const std::filesystem::path& currentFolder = "home/ann")
        : files_(files), current_(root_ / currentFolder) {
        files_.MakeFolder(current_);
    }
    MemoryTestDrive(const MemoryTestDrive&) = delete;
    MemoryTestDrive& operator=(const MemoryTestDrive&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    const std::filesystem::path& Current() const { return current_; }
    std::filesystem::path Host(const std::filesystem::path& relative) const {
        return root_ / relative;
    }
    DosNames Names() const { return DosNames(files_, root_, current_); }
    Drive& Files() const { return files_; }
    MemoryDrive& Memory() const { return files_; }

    // Writes a file (its folders made as needed) and returns its path.
    std::filesystem::path WriteFile(const std::filesystem::path& relative,
                                    std::string_view bytes) const {
        std::filesystem::path path = Host(relative);
        files_.WriteFile(path, bytes);
        return path;
    }
    std::string ReadFile(const std::filesystem::path& relative) const {
        return files_.ReadFile(Host(relative));
    }
    void Remove(const std::filesystem::path& relative) const { files_.Remove(Host(relative)); }
    std::filesystem::path MakeFolder(const std::filesystem::path& relative) const {
        std::filesystem::path path = Host(relative);
        files_.MakeFolder(path);
        return path;
    }

  private:
    mutable MemoryDrive files_;
    std::filesystem::path root_ = "/";
    std::filesystem::path current_;
};

}  // namespace velmo::testing
