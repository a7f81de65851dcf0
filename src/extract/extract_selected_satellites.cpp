#include "extract/extract_selected_satellites.h"

#include <optional>
#include <string>
#include <utility>

#include "app/program.h"
#include "console/number_format.h"
#include "console/pause_prompts.h"
#include "console/screen_conventions.h"
#include "elements/bulletin_sets.h"
#include "elements/element_report.h"
#include "elements/wanted_match.h"
#include "extract/run_frame.h"

namespace velmo {

namespace {

// How a search ended: through the end of the bulletin or every name found, which
// lead to the summary, or through "Q" or a key, which end the run at once.
enum class SearchEnd { Finished, Abandoned };

// Marks every slot not yet found that names the set; answers whether any did. So
// each slot gets its first set, as the one-satellite run would give it.
bool MarkMatchingSlots(Program& program, int count, const ElementSet& set) {
    bool matched = false;
    for (int slot = 1; slot <= count; ++slot) {
        if (program.foundFlags.Flag(slot) == 0 &&
            MatchesWanted(program.settings.Names.Slot(slot), set)) {
            program.foundFlags.Flag(slot) = 1;
            matched = true;
        }
    }
    return matched;
}

bool EverySlotFound(Program& program, int count) {
    for (int slot = 1; slot <= count; ++slot)
        if (program.foundFlags.Flag(slot) == 0)
            return false;
    return true;
}

int FoundTotal(Program& program, int count) {
    int total = 0;
    for (int slot = 1; slot <= count; ++slot)
        total += program.foundFlags.Flag(slot);
    return total;
}

// Writes the set; answers false when "Q" ends the run.
bool WriteMatchedSet(Program& program, ElementSet set) {
    WriteSetHeading(program);
    program.elementSet = std::move(set);
    program.reportChannel = DestinationChannel;
    WriteElementReport(program);
    if (!IsScreenDestination(program)) {
        WriteSetSeparator(program);
        return true;
    }
    std::string answer = PausePrintQuit(program.console);
    if (answer == "Q")
        return false;
    if (answer == "P")
        PrintElementSet(program, true);
    return true;
}

// The keyboard is polled once for every set read, whether it matched or not.
SearchEnd Search(Program& program, int count) {
    BulletinSets sets(program.channels, BulletinChannel);
    while (std::optional<ElementSet> set = sets.Next()) {
        if (MarkMatchingSlots(program, count, *set)) {
            if (!WriteMatchedSet(program, std::move(*set)))
                return SearchEnd::Abandoned;
            // The rest of the bulletin is not read once every name has been found.
            if (EverySlotFound(program, count))
                return SearchEnd::Finished;
        }
        if (StopKeyPressed(program))
            return SearchEnd::Abandoned;
    }
    return SearchEnd::Finished;
}

void WriteSummary(Program& program, int found) {
    Screen& screen = program.console.screen;
    screen.WriteText(IntegerPrintItem(found));
    screen.WriteText(" satellite data sets written to ");
    screen.WriteText(program.settings.Destination);
    screen.EndLine();
    PauseContinue(program.console);
}

void ListNamesNotFound(Program& program, int count, int found) {
    Screen& screen = program.console.screen;
    screen.ClearRegion();
    SetColors(screen, TitleColors);
    screen.WriteText(IntegerPrintItem(count - found));
    screen.WriteText("satellites not found in ");
    screen.WriteText(program.settings.BulletinPath());
    screen.EndLine();
    SetColors(screen, NormalColors);
    screen.EndLine();
    for (int slot = 1; slot <= count; ++slot) {
        if (program.foundFlags.Flag(slot) == 0) {
            screen.WriteText(program.settings.Names.Slot(slot));
            screen.EndLine();
        }
    }
    PauseContinue(program.console);
}

}  // namespace

void ExtractSelectedSatellites(Program& program) {
    if (!CheckBulletin(program))
        return;
    int count = program.settings.Names.count;
    for (int slot = 1; slot <= count; ++slot)
        program.foundFlags.Flag(slot) = 0;
    OpenRunChannels(program, false);
    if (!IsScreenDestination(program))
        WriteRunHeading(
            program, "Extracting selected satellites to " + program.settings.Destination + " ...",
            StopHint::Return);
    SearchEnd end = Search(program, count);
    CloseRunChannels(program);
    if (end == SearchEnd::Abandoned)
        return;
    int found = FoundTotal(program, count);
    if (!IsScreenDestination(program))
        WriteSummary(program, found);
    if (found != count)
        ListNamesNotFound(program, count, found);
}

}  // namespace velmo
