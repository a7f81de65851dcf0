#include "app/report_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/command_failure.h"
#include "app/command_output.h"
#include "app/exit_status.h"
#include "app/run_progress.h"
#include "app/scripted_run.h"
#include "console/program.h"
#include "console/program_constants.h"
#include "elements/bulletin_sets.h"
#include "elements/wanted_search.h"
#include "extract/run_frame.h"
#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

// Stands where the menus keep the destination's name: any text but "SCRN:" makes
// the run frame write as it writes to a file.
constexpr const char* ScriptedDestination = "(no terminal)";
// How many names of the bulletin a name not found is offered.
constexpr size_t MostSuggestions = 5;

// Names of the bulletin like a name that was not found: those that begin with it,
// else those that hold it, case ignored, each once, in bulletin order.
struct Suggestions {
    std::vector<std::string> beginning;
    std::vector<std::string> holding;

    void Consider(const std::string& wanted, const std::string& name, const std::string& upper) {
        if (upper.starts_with(wanted))
            Add(beginning, name);
        else if (upper.find(wanted) != std::string::npos)
            Add(holding, name);
    }
    static void Add(std::vector<std::string>& names, const std::string& name) {
        if (names.size() < MostSuggestions &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    const std::vector<std::string>& Best() const { return beginning.empty() ? holding : beginning; }
};

// The names asked for and which of them have found their set.
struct Wanted {
    std::vector<std::string> names;  // as typed, for the messages
    std::vector<std::string> texts;  // as matched
    WantedSearch search;             // the texts, made ready once
    std::vector<Suggestions> suggestions;

    bool All() const { return names.empty(); }
    // Notes the set's name for the names still not found.
    void Suggest(const ElementSet& set) {
        std::optional<std::string> upper;
        for (size_t i = 0; i < texts.size(); ++i) {
            if (search.Found(i))
                continue;
            if (!upper)
                upper = UpperCase(set.SatelliteName);
            suggestions[i].Consider(texts[i], set.SatelliteName, *upper);
        }
    }
};

Wanted WantedNames(const Program& program, const CommandLine& commandLine) {
    Wanted wanted;
    if (commandLine.selected) {
        const SelectedNames& selected = program.settings.Names;
        if (selected.count <= 0)
            throw Failure::Worded(FailureKind::NothingSelected,
                                  "no names are selected in " + (commandLine.config.empty()
                                                                     ? std::string(ConfigFileName)
                                                                     : commandLine.config));
        for (int slot = 1; slot <= selected.count; ++slot) {
            wanted.names.push_back(selected.Slot(slot));
            wanted.texts.push_back(selected.Slot(slot));
        }
    } else {
        // Typed names are upper-cased as the menu's "O" upper-cases its answer.
        for (const std::string& name : commandLine.names) {
            wanted.names.push_back(name);
            wanted.texts.push_back(UpperCase(name));
        }
    }
    wanted.search = WantedSearch(wanted.texts);
    wanted.suggestions.resize(wanted.names.size());
    return wanted;
}

std::string NotFoundLine(const Wanted& wanted, size_t i, const std::string& bulletin) {
    std::string line = wanted.names[i] + " not found in " + bulletin;
    const std::vector<std::string>& like = wanted.suggestions[i].Best();
    for (size_t j = 0; j < like.size(); ++j)
        line += (j == 0 ? "; did you mean: " : ", ") + like[j];
    return line;
}

// The sets, each as the menus' runs write them to a file; the search ends once
// every name has found its set. Answers how many sets the bulletin gave.
int WriteSets(Program& program, BulletinSets& sets, Wanted& wanted, RunProgress& progress,
              const std::string& bulletin) {
    int read = 0;
    int written = 0;
    for (;;) {
        const ElementSet* set = nullptr;
        try {
            set = sets.Next();
        } catch (const Failure& failure) {
            throw WithDetail(failure, bulletin);
        }
        if (set == nullptr)
            break;
        // The heading waits for the first set, so that a bulletin without one leaves
        // standard output empty.
        if (read++ == 0)
            WriteRunHeading(program, "", StopHint::None);
        // Sets held in memory (a JSON file) are handed out without a read between them.
        CheckEndRequested();
        const bool named = !wanted.All() && wanted.search.MarkMatches(*set);
        if (!wanted.All())
            wanted.Suggest(*set);
        if (wanted.All() || named) {
            try {
                WriteSetHeading(program);
                WriteReportToDestination(program, *set);
                WriteSetSeparator(program);
            } catch (const Failure& failure) {
                // A failure of a file names the file; one of the report's arithmetic
                // is told with the set it arose in, and keeps its kind.
                if (!failure.Detail().empty())
                    throw;
                throw Failure::Worded(
                    failure.Kind(),
                    std::string(failure.what()) + " in the report of " + set->SatelliteName);
            }
            ++written;
            if (!wanted.All() && wanted.search.EveryNameFound())
                return read;
        }
        progress.Update(written, program.channels.BytesTaken(BulletinChannel));
    }
    return read;
}

int ReportWork(Program& program, const CommandLine& commandLine, const ErrorStream& errors,
               CommandOutput& output) {
    LoadCommandSettings(program, commandLine.config);
    Wanted wanted = WantedNames(program, commandLine);
    CommandBulletin bulletin = OpenCommandBulletin(program, commandLine.bulletin);
    program.settings.Destination = ScriptedDestination;
    RunProgress progress(program.host.clock, errors, bulletin.size);
    OpenBulletinChannel(program, bulletin);
    OpenCommandOutput(program, commandLine.output, bulletin, commandLine.config, output);
    BulletinSets sets(program.channels, BulletinChannel);
    int read = 0;
    try {
        read = WriteSets(program, sets, wanted, progress, bulletin.name);
    } catch (...) {
        ReportPassedOver(sets, errors);
        throw;
    }
    ReportPassedOver(sets, errors);
    if (read == 0)
        throw Failure::Worded(FailureKind::NoSets, NoSetsText, bulletin.name);
    CloseRunChannels(program);
    // A signal that came while the last lines were written still keeps the earlier file.
    CheckEndRequested();
    CommitCommandOutput(output);
    progress.Erase();
    int status = ExitStatus::Done;
    for (size_t i = 0; i < wanted.names.size(); ++i) {
        if (!wanted.search.Found(i)) {
            errors.Message(NotFoundLine(wanted, i, bulletin.name));
            status = ExitStatus::NotFound;
        }
    }
    return status;
}

}  // namespace

int RunReportCommand(Program& program, const CommandLine& commandLine, const ErrorStream& errors) {
    CommandOutput output;
    return GuardedCommand(program, errors, output,
                          [&] { return ReportWork(program, commandLine, errors, output); });
}

}  // namespace velmo
