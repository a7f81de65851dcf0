#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_names.h"
#include "platform/host_drive.h"

namespace velmo::testing {

// Whole files by host path, byte for byte.
inline void WriteHostFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

inline std::string ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in a folder, sorted.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A temporary directory standing for drive C:, with a current directory inside it
// ("home/ann" unless told otherwise, so C:\HOME\ANN), made in the host's temporary
// folder unless another is given. Everything in it is removed when the drive goes,
// unreadable folders included. Links are removed, never followed: a test may link a
// file from outside the drive, which must stay as it was.
class TempDrive {
  public:
    explicit TempDrive(
        const std::filesystem::path& currentFolder = "home/ann",
        const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
        std::string pattern = (parent / "velmo-drive-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary drive");
        root_ = std::filesystem::canonical(pattern);
        current_ = root_ / currentFolder;
        std::filesystem::create_directories(current_);
    }
    ~TempDrive() {
        std::error_code error;
        UnlockAll(error);
        std::filesystem::remove_all(root_, error);
    }
    // Empties the drive and makes the current directory again, for a caller that
    // reuses one drive.
    void Clear() const {
        std::error_code error;
        UnlockAll(error);
        for (const auto& entry : std::filesystem::directory_iterator(root_))
            std::filesystem::remove_all(entry.path());
        std::filesystem::create_directories(current_);
    }
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;

    // The folder that is drive C:, and the current directory.
    const std::filesystem::path& Root() const { return root_; }
    const std::filesystem::path& Current() const { return current_; }
    // The host path of a path given relative to the root of the drive.
    std::filesystem::path Host(const std::filesystem::path& relative) const {
        return root_ / relative;
    }
    // The drive's names, as the program would resolve them.
    DosNames Names() const { return DosNames(files_, root_, current_); }
    // The host's files, which the drive is a folder of.
    Drive& Files() const { return files_; }

    // Writes a file (its folders made as needed) and returns its host path.
    std::filesystem::path WriteFile(const std::filesystem::path& relative,
                                    std::string_view bytes) const {
        std::filesystem::path path = Host(relative);
        std::filesystem::create_directories(path.parent_path());
        WriteHostFile(path, bytes);
        return path;
    }
    std::string ReadFile(const std::filesystem::path& relative) const {
        return ReadHostFile(Host(relative));
    }
    void Remove(const std::filesystem::path& relative) const {
        std::filesystem::remove(Host(relative));
    }
    std::filesystem::path MakeFolder(const std::filesystem::path& relative) const {
        std::filesystem::path path = Host(relative);
        std::filesystem::create_directories(path);
        return path;
    }

  private:
    // Gives the owner every permission on each path of the drive but its links.
    void UnlockAll(std::error_code& error) const {
        for (auto it = std::filesystem::recursive_directory_iterator(
                 root_, std::filesystem::directory_options::skip_permission_denied, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            std::error_code linkError;
            if (!it->is_symlink(linkError) && !linkError)
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, error);
        }
    }

    mutable HostDrive files_;
    std::filesystem::path root_;
    std::filesystem::path current_;
};

}  // namespace velmo::testing
