/*
 * Looks through the bulletin for the first set that one wanted text names, writes its report and
 * tells the user how it went. The search asks for names and numbers alone until a set matches,
 * then for the whole of that set. Its answer is kept until the channels are closed, and then picks
 * the closing message.
 */
#include "extract/extract_one_satellite.h"

#include <optional>

#include "console/program.h"
#include "elements/bulletin_sets.h"
#include "elements/report_clock.h"
#include "elements/wanted_search.h"
#include "extract/run_frame.h"
#include "screen/pause_prompts.h"
#include "screen/screen_conventions.h"

namespace velmo {

namespace {

// Reads sets until the first that the wanted text names and writes it; answers
// whether one was found. Later sets of the same name are not looked at.
bool WriteFirstMatch(Program& program, const std::string& wantedName) {
    WantedSearch wanted({wantedName});
    BulletinSets sets(program.channels, program.run.Bulletin(), program.host.ends);
    sets.PassOverSetsWithout(wanted.TextsToFind());
    while (const ElementSet* candidate = sets.Next(SetParts::NameAndNumber)) {
        if (!wanted.MarkMatches(*candidate))
            continue;
        // The candidate was asked for by name and number only; the report needs the other fields
        // too.
        const ElementSet& set = sets.Whole();
        ReportClock clock(program.host.clock);
        WriteReportToDestination(program, set, clock);
        if (IsScreenDestination(program) && PausePrint(program.console) == PauseAnswer::Print)
            PrintElementSet(program, set, clock, PrintNotice::None);
        return true;
    }
    // Also reached with an empty wanted text, which matches no set.
    return false;
}

void WriteClosingMessage(Program& program, const std::string& wantedName, bool found) {
    Screen& screen = program.console.screen;
    if (!found) {
        screen.WriteText("Satellite ");
        Highlight(screen, wantedName);
        screen.WriteText(" not found in ");
        Highlight(screen, program.settings.BulletinPath());
        screen.EndLine();
    } else if (IsScreenDestination(program)) {
        // The report was on the screen and has had its own pause, so neither a message nor a
        // second pause follows.
        return;
    } else {
        screen.WriteText(wantedName);
        screen.WriteText(" data written to ");
        screen.WriteText(program.settings.Destination);
        screen.EndLine();
    }
    PauseContinue(program.console);
}

}  // namespace

void ExtractOneSatellite(Program& program, const std::string& wantedName) {
    if (!CheckBulletin(program))
        return;
    OpenRunChannels(program);
    if (!IsScreenDestination(program))
        WriteRunHeading(
            program,
            "Extracting " + wantedName + " data to " + program.settings.Destination + " ...",
            StopHint::None);
    WriteSetHeading(program);
    bool found = WriteFirstMatch(program, wantedName);
    // Closed before the closing message, whose pause would otherwise keep the files open while the
    // user reads.
    CloseRunChannels(program);
    WriteClosingMessage(program, wantedName, found);
}

}  // namespace velmo
