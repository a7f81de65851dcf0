// Bulletin bytes through the "A", "S" and "O" runs to a file, on a whole program of
// stand-in services. A run ends in its report and summary or in a failure that the
// main menu's trap takes (all channels closed); it never crashes, hangs or leaks,
// never changes the bulletin, and the destination always starts with the heading.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "extract/extract_all_satellites.h"
#include "extract/extract_one_satellite.h"
#include "extract/extract_selected_satellites.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "fuzz_drive.h"
#include "platform/failure.h"

using velmo::fuzzing::FuzzBytes;
using velmo::fuzzing::Require;

namespace {

constexpr size_t MaxInput = 4096;
constexpr const char* Heading = "Quennal - V1.0 - Data from BULLETIN.TXT\r\n";
// Names that the seed bulletins hold, so that the searching runs find sets.
constexpr const char* SelectedNames[] = {"ISS (ZARYA)", "HST", "SAMPLESAT", "AO-07"};
constexpr const char* OneName = "HST";

enum class Run { All, Selected, One };

void Extract(velmo::Program& program, Run run) {
    switch (run) {
        case Run::All:
            velmo::ExtractAllSatellites(program);
            break;
        case Run::Selected:
            velmo::ExtractSelectedSatellites(program);
            break;
        case Run::One:
            velmo::ExtractOneSatellite(program, OneName);
            break;
    }
}

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Every report begun on the destination is closed by its separator line, but for
// the one a failure broke off; the one-satellite run writes no separator.
void CheckReports(const std::string& output, Run run, bool failed) {
    const int reports = CountOf(output, "\r\nSatellite Name:");
    const int separators = CountOf(output, "\r\n" + std::string(73, '-') + "\r\n");
    if (run == Run::One) {
        Require(reports <= 1 && separators == 0, "one satellite gives one report at most");
        return;
    }
    Require(separators == reports || (failed && separators + 1 == reports),
            "every finished report has its separator");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxInput)
        return 0;
    FuzzBytes in(data, size);
    const Run run = static_cast<Run>(in.Byte() % 3);
    const std::string_view bulletin = in.Rest();

    velmo::fuzzing::FuzzProgramRig rig;
    rig.terminal.keepWaitScreens = false;
    rig.drive.Seed({{"home/ann/BULLETIN.TXT", bulletin}});
    velmo::Settings& settings = rig.program.settings;
    settings.Destination = "OUT.TXT";
    int slot = 0;
    for (const char* name : SelectedNames)
        settings.Names.Slot(++slot) = name;
    settings.Names.count = static_cast<int16_t>(slot);
    // Enough answers for the pauses after the summary and the list.
    rig.terminal.Type("\r\r\r");

    bool failed = false;
    try {
        Extract(rig.program, run);
    } catch (const velmo::Failure&) {
        // What the main menu's trap does.
        rig.program.channels.CloseAllChannels();
        failed = true;
    } catch (const velmo::testing::ScriptExhausted&) {
        Require(false, "a run to a file asks for no more than its pauses");
    }
    for (int channel = 1; channel <= 4; ++channel)
        Require(!rig.program.channels.IsOpen(channel), "every channel is closed");
    Require(rig.ReadCurrentFile("BULLETIN.TXT") == bulletin, "the bulletin is left as it was");
    const std::string output = rig.ReadCurrentFile("OUT.TXT");
    Require(output.starts_with(Heading), "the destination starts with the heading");
    CheckReports(output, run, failed);
    return 0;
}
