#pragma once

#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_names.h"
#include "support/program_rig.h"
#include "support/scripted_terminal.h"
#include "support/temp_drive.h"

namespace velmo::fuzzing {

// A file a fuzz target puts on the drive before each input, by its path from the root.
struct SeedFile {
    std::filesystem::path relative;
    std::string_view bytes;
};

// The folder for the fuzz targets' drive: the host's shared-memory file system when
// it has one, so that the files a run makes never reach a disk; else the temporary
// folder.
inline std::filesystem::path DriveParent() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// One drive for every input of a fuzz target, made on the first input and reset for
// each following one: making a drive per input, and removing it, cost more than the
// program's whole run. A reset removes what the last input added and writes the seed
// files over in place. Same shape as TempDrive for BasicProgramRig.
class ReusedDrive {
  public:
    // Leaves on the drive exactly these files and the current directory. A drive that
    // the last input left in a shape a reset cannot mend is emptied first.
    void Reset(std::initializer_list<SeedFile> seeds) const {
        Shared& shared = TheShared();
        try {
            if (!RemoveAllBut(shared.drive, WantedPaths(shared.drive, seeds)))
                throw std::runtime_error("the drive keeps a path of the last input");
            WriteSeeds(shared.drive, seeds);
        } catch (const std::exception&) {
            shared.drive.Clear();
            WriteSeeds(shared.drive, seeds);
        }
    }

    const std::filesystem::path& Root() const { return TheShared().drive.Root(); }
    const std::filesystem::path& Current() const { return TheShared().drive.Current(); }
    std::filesystem::path Host(const std::filesystem::path& relative) const {
        return TheShared().drive.Host(relative);
    }
    DosNames Names() const { return TheShared().names; }
    std::filesystem::path WriteFile(const std::filesystem::path& relative,
                                    std::string_view bytes) const {
        return TheShared().drive.WriteFile(relative, bytes);
    }

  private:
    struct Shared {
        testing::TempDrive drive{"home/ann", DriveParent()};
        DosNames names{drive.Names()};
    };
    static Shared& TheShared() {
        static Shared shared;
        return shared;
    }

    static void WriteSeeds(const testing::TempDrive& drive, std::initializer_list<SeedFile> seeds) {
        std::filesystem::create_directories(drive.Current());
        for (const SeedFile& seed : seeds) {
            const std::filesystem::path path = drive.Host(seed.relative);
            if (std::filesystem::is_directory(std::filesystem::symlink_status(path)))
                std::filesystem::remove_all(path);
            drive.WriteFile(seed.relative, seed.bytes);
        }
    }
    static std::string Key(const std::filesystem::path& relative) {
        return relative.lexically_normal().generic_string();
    }
    // The seeds, the folders above them and the current directory with its folders.
    static std::set<std::string> WantedPaths(const testing::TempDrive& drive,
                                             std::initializer_list<SeedFile> seeds) {
        std::set<std::string> wanted;
        auto addWithFolders = [&](std::filesystem::path relative) {
            for (; !relative.empty(); relative = relative.parent_path())
                wanted.insert(Key(relative));
        };
        for (const SeedFile& seed : seeds)
            addWithFolders(seed.relative);
        addWithFolders(drive.Current().lexically_relative(drive.Root()));
        return wanted;
    }
    // Removes every path of the drive that is not wanted; false when one would not go.
    static bool RemoveAllBut(const testing::TempDrive& drive, const std::set<std::string>& wanted) {
        std::vector<std::filesystem::path> unwanted;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(drive.Root(), error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (wanted.count(Key(it->path().lexically_relative(drive.Root()))) == 0) {
                unwanted.push_back(it->path());
                it.disable_recursion_pending();
            }
        }
        for (const std::filesystem::path& path : unwanted)
            if (!error)
                std::filesystem::remove_all(path, error);
        return !error;
    }
};

// The whole program on the stand-in services and the reused drive; the caller resets
// the drive first and tells the terminal to keep no screens, so long key streams stay
// cheap.
using FuzzProgramRig = testing::BasicProgramRig<ReusedDrive>;

}  // namespace velmo::fuzzing
