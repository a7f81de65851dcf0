/*
 * Checks the bulletin, opens the run's channels, then takes one set after another and writes each
 * until the bulletin ends or the user stops. The channels are opened before the destination is
 * asked about, since opening settles its kind, and they are closed on both ways out of the loop. A
 * run that reaches the end closes with a message unless the reports went to the screen.
 */
#include "extract/extract_all_satellites.h"

#include <optional>
#include <string>

#include "console/program.h"
#include "elements/bulletin_sets.h"
#include "elements/report_clock.h"
#include "extract/run_frame.h"
#include "screen/pause_prompts.h"

namespace velmo {

namespace {

// Writes the set; answers false when "Q" or a key ends the run.
bool WriteSet(Program& program, const ElementSet& set, ReportClock& clock) {
    // A quit at the pause skips the key poll, as the right side runs only after a true answer.
    return WriteRunSet(program, set, clock) && !StopKeyPressed(program);
}

}  // namespace

void ExtractAllSatellites(Program& program) {
    if (!CheckBulletin(program))
        return;
    OpenRunChannels(program);
    if (!IsScreenDestination(program))
        WriteRunHeading(program,
                        "Extracting all satellite data to " + program.settings.Destination + " ...",
                        StopHint::Below);
    BulletinSets sets(program.channels, program.run.Bulletin(), program.host.ends);
    ReportClock clock(program.host.clock);
    while (const ElementSet* set = sets.Next()) {
        if (!WriteSet(program, *set, clock)) {
            // A stopped run leaves without the closing message and its pause.
            CloseRunChannels(program);
            return;
        }
    }
    CloseRunChannels(program);
    if (IsScreenDestination(program))
        return;
    Screen& screen = program.console.screen;
    screen.WriteText("Satellite elements written to " + program.settings.Destination);
    screen.EndLine();
    PauseContinue(program.console);
}

}  // namespace velmo
