#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "platform/memory_drive.h"
#include "support/memory_test_drive.h"
#include "support/program_rig.h"

namespace velmo::fuzzing {

// A file a fuzz target puts on the drive before an input, by its path from the root.
struct SeedFile {
    std::filesystem::path relative;
    std::string_view bytes;
};

// Drive C: in memory, made afresh for every input (or copied from files set up once):
// nothing an input writes reaches the next one or a disk, and making it costs next to
// nothing.
class FuzzDrive : public testing::MemoryTestDrive {
  public:
    using MemoryTestDrive::MemoryTestDrive;
    void Seed(std::initializer_list<SeedFile> seeds) const {
        for (const SeedFile& seed : seeds)
            WriteFile(seed.relative, seed.bytes);
    }
    // How many entries the folder holds, "." and ".." aside.
    size_t EntryCount(const std::filesystem::path& folder) const {
        return Files().NamesIn(folder).size() - 2;
    }
};

// The seeds on a drive of their own, to be copied for every input (FuzzProgramRig's
// constructor takes it): the copy costs less than writing the files again.
inline MemoryDrive SeededFiles(std::initializer_list<SeedFile> seeds) {
    MemoryDrive files;
    for (const SeedFile& seed : seeds)
        files.WriteFile(std::filesystem::path("/") / seed.relative, seed.bytes);
    return files;
}

// The whole program on the stand-in services and a drive in memory; the caller seeds
// the drive (or hands the constructor files to copy) and tells the terminal to keep no
// screens, so long key streams stay cheap.
using FuzzProgramRig = testing::BasicProgramRig<FuzzDrive>;

}  // namespace velmo::fuzzing
