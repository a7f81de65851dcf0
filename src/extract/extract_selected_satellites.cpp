#include "extract/extract_selected_satellites.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/number_format.h"
#include "console/pause_prompts.h"
#include "console/program.h"
#include "console/screen_conventions.h"
#include "elements/name_rules.h"
#include "elements/read_element_lines.h"
#include "extract/run_frame.h"

namespace velmo {

namespace {

// How a search ended: through the end of the bulletin or every name found, which
// lead to the summary, or through "Q" or a key, which end the run at once.
enum class SearchEnd { Finished, Abandoned };

// The state of one run: which of the selected slots have been found.
struct Search {
    Program& program;
    int count;  // the slots in use
    std::array<bool, MaxSelected> found{};
    ElementSet set;

    const std::string& Name(int slot) const { return program.settings.Names.Slot(slot); }
    bool& Found(int slot) { return found.at(slot - 1); }

    // Marks every slot that holds the key as found; answers whether any did. A name
    // standing in several slots matches one name line once, so its set is read once.
    bool MarkMatchingSlots(const std::string& key) {
        bool matched = false;
        for (int slot = 1; slot <= count; ++slot) {
            if (Name(slot) == key) {
                Found(slot) = true;
                matched = true;
            }
        }
        return matched;
    }
    int FoundTotal() const {
        return static_cast<int>(std::count(found.begin(), found.end(), true));
    }
    bool EverySlotFound() const { return FoundTotal() == count; }
};

// Writes the set that follows the name line; answers false when "Q" ends the run.
bool WriteMatchedSet(Search& search, const std::string& name) {
    Program& program = search.program;
    WriteSetHeading(program);
    ReadElementLines(program.channels, BulletinChannel, search.set);
    search.set.SatelliteName = name;
    WriteReportToDestination(program, search.set);
    if (!IsScreenDestination(program)) {
        WriteSetSeparator(program);
        return true;
    }
    std::string answer = PausePrintQuit(program.console);
    if (answer == "Q")
        return false;
    if (answer == "P")
        PrintElementSet(program, search.set, PrintNotice::Shown);
    return true;
}

SearchEnd RunSearch(Search& search) {
    Program& program = search.program;
    ChannelTable& channels = program.channels;
    while (!channels.AtEndOfData(BulletinChannel)) {
        std::string key = NameKey(channels.ReadTextField(BulletinChannel));
        if (search.MarkMatchingSlots(key)) {
            if (!WriteMatchedSet(search, key))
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
    Search search{program, program.settings.Names.count, {}, {}};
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
