#include "extract/extract_all_satellites.h"

#include <string>

#include "app/program.h"
#include "console/pause_prompts.h"
#include "elements/element_report.h"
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
bool WriteNextSet(Program& program) {
    WriteSetHeading(program);
    program.elementSet.SatelliteName = NameFromLine(ReadNameLine(program.channels));
    ReadElementLines(program.channels, BulletinChannel, program.elementSet);
    program.reportChannel = DestinationChannel;
    WriteElementReport(program);
    if (IsScreenDestination(program)) {
        std::string answer = PausePrintQuit(program.console);
        if (answer == "Q")
            return false;
        if (answer == "P")
            PrintElementSet(program, true);
    } else {
        WriteSetSeparator(program);
    }
    return !StopKeyPressed(program);
}

}  // namespace

void ExtractAllSatellites(Program& program) {
    if (!CheckBulletin(program))
        return;
    OpenRunChannels(program, true);
    if (!IsScreenDestination(program))
        WriteRunHeading(program,
                        "Extracting all satellite data to " + program.settings.Destination + " ...",
                        StopHint::Below);
    while (!program.channels.AtEndOfData(BulletinChannel)) {
        if (!WriteNextSet(program)) {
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
