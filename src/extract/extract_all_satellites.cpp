#include "extract/extract_all_satellites.h"

#include <string>

#include "console/pause_prompts.h"
#include "console/program.h"
#include "elements/name_rules.h"
#include "elements/read_element_lines.h"
#include "extract/run_frame.h"

namespace velmo {

namespace {

// The next name line; longer lines between sets are skipped unseen.
std::string ReadNameLine(ChannelTable& channels) {
    for (;;) {
        std::string line = channels.ReadTextField(BulletinChannel);
        if (IsNameLine(line))
            return line;
    }
}

// Writes the next set; answers false when "Q" or a key ends the run.
bool WriteNextSet(Program& program, ElementSet& set) {
    WriteSetHeading(program);
    set.SatelliteName = NameFromLine(ReadNameLine(program.channels));
    ReadElementLines(program.channels, BulletinChannel, set);
    WriteReportToDestination(program, set);
    if (IsScreenDestination(program)) {
        std::string answer = PausePrintQuit(program.console);
        if (answer == "Q")
            return false;
        if (answer == "P")
            PrintElementSet(program, set, PrintNotice::Shown);
    } else {
        WriteSetSeparator(program);
    }
    return !StopKeyPressed(program);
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
    ElementSet set;
    while (!program.channels.AtEndOfData(BulletinChannel)) {
        if (!WriteNextSet(program, set)) {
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
