// Key streams through the whole program, from start-up on, with a configuration
// file, a bulletin and a packed bulletin in the current directory: every menu,
// prompt, run and utility meets the keys. The program ends by "Q", by Ctrl+C or
// when the keys run out, and never crashes, hangs or leaves the screen. Start-up
// reads no key before the credits screen's pause, so what comes before it (the
// configuration file read, the credits drawn) is done once, and every input starts
// at the pause with a copy of those settings and that screen, on a copy of the files
// set up once. fuzz/main_menu_keys_fuzz.ignorelist names the code whose coverage
// this target's feedback leaves out (the rig, the screen model).

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/credits_screen.h"
#include "app/start_up.h"
#include "fuzz_check.h"
#include "fuzz_drive.h"
#include "key_script.h"
#include "platform/failure.h"
#include "support/sample_set.h"

using velmo::fuzzing::Require;

namespace {

constexpr size_t MaxInput = 512;
constexpr const char* ConfigBytes =
    "\r\nBULLETIN.TXT\r\nBULLETIN.ARC\r\nC:\\UTIL\\PKUNPAK\r\nSCRN:\r\n 2 \r\nALPHA\r\nBRAVO\r\n";

const std::string& Bulletin() {
    static const std::string Text = velmo::testing::SampleSetLines("ALPHA", "00001") +
                                    velmo::testing::SampleSetLines("BRAVO", "00002");
    return Text;
}

// The files every input starts from, set up once and copied for each.
const velmo::MemoryDrive& StartFiles() {
    static const velmo::MemoryDrive Files =
        velmo::fuzzing::SeededFiles({{"home/ann/VELMO.CFG", ConfigBytes},
                                     {"home/ann/BULLETIN.TXT", Bulletin()},
                                     {"home/ann/BULLETIN.ARC", "packed"},
                                     {"UTIL/PKUNPAK", ""}});
    return Files;
}

void Prepare(velmo::fuzzing::FuzzProgramRig& rig) {
    rig.terminal.keepWaitScreens = false;
    rig.processes.output = "Unpacking BULLETIN.ARC\r\n";
}

// The program as it stands at the credits screen's pause, as RunProgram leaves it.
struct AtCredits {
    velmo::Settings settings;
    velmo::Screen screen;
};

AtCredits StartUp() {
    velmo::fuzzing::FuzzProgramRig rig(StartFiles());
    Prepare(rig);
    velmo::LoadStartSettings(rig.program);
    velmo::DrawCreditsScreen(rig.program);
    return {rig.program.settings, rig.screen()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxInput)
        return 0;
    static const AtCredits Started = StartUp();
    velmo::fuzzing::FuzzProgramRig rig(StartFiles());
    Prepare(rig);
    rig.program.settings = Started.settings;
    rig.screen() = Started.screen;
    velmo::fuzzing::QueueKeys(rig.terminal, data, size);
    try {
        velmo::RunFromCreditsPause(rig.program);
    } catch (const velmo::testing::ScriptExhausted&) {
    }
    const velmo::Screen& screen = rig.screen();
    Require(screen.RawCursorRow() >= 1 && screen.RawCursorRow() <= 25,
            "the cursor stays on the screen");
    Require(screen.RawCursorColumn() >= 1 && screen.RawCursorColumn() <= 81,
            "the cursor column stays 1 to 81");
    return 0;
}
