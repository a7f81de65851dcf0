// Configuration file bytes through LoadSettings: the load either fills the settings
// or ends with a "VELMO.CFG: ..." message; it never reads past the 24 slots, never
// changes the file and never leaves a channel open.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/config_file.h"
#include "fuzz_check.h"
#include "fuzz_drive.h"
#include "screen/program_constants.h"

using velmo::fuzzing::Require;

namespace {
constexpr size_t MaxInput = 4096;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxInput)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    velmo::fuzzing::FuzzProgramRig rig;
    rig.terminal.keepWaitScreens = false;
    rig.drive.Seed({{std::filesystem::path("home/ann") / velmo::ConfigFileName, bytes}});
    try {
        velmo::LoadSettings(rig.program);
        const int16_t count = rig.program.settings.Names.count;
        Require(count >= 0 && count <= velmo::MaxSelected, "the name count stays in 0 to 24");
    } catch (const velmo::ConfigLoadFailure& failure) {
        Require(std::string_view(failure.what()).starts_with("VELMO.CFG: "),
                "a failed load names the file");
    }
    Require(rig.ReadCurrentFile(velmo::ConfigFileName) == bytes, "the file is left as it was");
    Require(!rig.program.channels.IsOpen(1), "the configuration channel is closed");
    Require(rig.drive.EntryCount(rig.drive.Current()) == 1, "loading writes no file");
    return 0;
}
