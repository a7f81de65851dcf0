#include "extract/extract_selected_satellites.h"

#include <optional>
#include <string>
#include <vector>

#include "channels/number_format.h"
#include "console/program.h"
#include "elements/bulletin_sets.h"
#include "elements/report_clock.h"
#include "elements/wanted_search.h"
#include "extract/run_frame.h"
#include "screen/pause_prompts.h"
#include "screen/screen_conventions.h"

namespace velmo {

namespace {

// How a search ended: through the end of the bulletin or every name found, which
// lead to the summary, or through "Q" or a key, which end the run at once.
enum class SearchEnd { Finished, Abandoned };

// The names of the slots in use, in slot order.
std::vector<std::string> SlotNames(const SelectedNames& names) {
    std::vector<std::string> slots;
    for (int slot = 1; slot <= names.count; ++slot)
        slots.push_back(names.Slot(slot));
    return slots;
}

// The state of one run: which of the selected slots have been found.
struct Search {
    Program& program;
    int count;  // the slots in use
    WantedSearch wanted;

    explicit Search(Program& runProgram)
        : program(runProgram),
          count(runProgram.settings.Names.count),
          wanted(SlotNames(runProgram.settings.Names)) {}

    const std::string& Name(int slot) const { return program.settings.Names.Slot(slot); }
    bool Found(int slot) const { return wanted.Found(static_cast<size_t>(slot - 1)); }
    int FoundTotal() const { return static_cast<int>(wanted.FoundCount()); }
    bool EverySlotFound() const { return wanted.EveryNameFound(); }
};

// The stop key is asked for after every set read, whether it matched or not; the
// stop-key watch decides when the keyboard is really polled.
SearchEnd RunSearch(Search& search) {
    Program& program = search.program;
    BulletinSets sets(program.channels, program.run.Bulletin(), program.host.ends);
    sets.PassOverSetsWithout(search.wanted.TextsToFind());
    ReportClock clock(program.host.clock);
    while (const ElementSet* candidate = sets.Next(SetParts::NameAndNumber)) {
        if (search.wanted.MarkMatches(*candidate)) {
            if (!WriteRunSet(program, sets.Whole(), clock))
                return SearchEnd::Abandoned;
            // The rest of the bulletin is not read once every name has been found.
            if (search.EverySlotFound())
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

void ListNamesNotFound(Search& search) {
    Program& program = search.program;
    Screen& screen = program.console.screen;
    screen.ClearRegion();
    SetColors(screen, TitleColors);
    screen.WriteText(IntegerPrintItem(search.count - search.FoundTotal()));
    screen.WriteText("satellites not found in ");
    screen.WriteText(program.settings.BulletinPath());
    screen.EndLine();
    SetColors(screen, NormalColors);
    screen.EndLine();
    for (int slot = 1; slot <= search.count; ++slot) {
        if (!search.Found(slot)) {
            screen.WriteText(search.Name(slot));
            screen.EndLine();
        }
    }
    PauseContinue(program.console);
}

}  // namespace

void ExtractSelectedSatellites(Program& program) {
    if (!CheckBulletin(program))
        return;
    Search search(program);
    OpenRunChannels(program);
    if (!IsScreenDestination(program))
        WriteRunHeading(
            program, "Extracting selected satellites to " + program.settings.Destination + " ...",
            StopHint::Return);
    SearchEnd end = RunSearch(search);
    CloseRunChannels(program);
    if (end == SearchEnd::Abandoned)
        return;
    if (!IsScreenDestination(program))
        WriteSummary(program, search.FoundTotal());
    if (!search.EverySlotFound())
        ListNamesNotFound(search);
}

}  // namespace velmo
