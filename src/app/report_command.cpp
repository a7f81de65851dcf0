#include "app/report_command.h"

#include <optional>
#include <string>
#include <vector>

#include "app/exit_status.h"
#include "app/run_progress.h"
#include "app/scripted_run.h"
#include "console/program.h"
#include "console/text_rules.h"
#include "elements/bulletin_sets.h"
#include "elements/wanted_match.h"
#include "extract/run_bulletin.h"
#include "extract/run_frame.h"
#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/host_files.h"

namespace velmo {

namespace {

// Stands where the menus keep the destination's name: any text but "SCRN:" makes
// the run frame write as it writes to a file.
constexpr const char* ScriptedDestination = "(no terminal)";

// The names asked for and which of them have found their set.
struct Wanted {
    std::vector<std::string> names;  // as typed, for the messages
    std::vector<std::string> texts;  // as matched
    std::vector<bool> found;

    bool All() const { return names.empty(); }
    // Marks every name not yet found that names the set; answers whether any did, so
    // that each name gets its first set.
    bool MarkMatches(const ElementSet& set) {
        bool matched = false;
        for (size_t i = 0; i < texts.size(); ++i) {
            if (!found[i] && MatchesWanted(texts[i], set)) {
                found[i] = true;
                matched = true;
            }
        }
        return matched;
    }
    bool EveryNameFound() const {
        for (bool one : found)
            if (!one)
                return false;
        return true;
    }
};

Wanted WantedNames(const Program& program, const CommandLine& commandLine) {
    Wanted wanted;
    if (commandLine.selected) {
        const SelectedNames& selected = program.settings.Names;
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
    wanted.found.assign(wanted.names.size(), false);
    return wanted;
}

// The output is a file only when it can be written and is not the bulletin itself.
std::optional<std::string> OutputProblem(const std::string& output,
                                         const std::filesystem::path& bulletin) {
    if (std::optional<std::string> problem = WritingProblem(output))
        return output + ": " + *problem;
    std::optional<FileIdentity> identity = IdentityOfName(output);
    if (identity && identity == IdentityOfName(bulletin))
        return output + ": is the bulletin itself";
    return std::nullopt;
}

void OpenChannels(Program& program, const std::string& output) {
    OpenRunBulletin(program, BulletinChannel);
    if (output.empty())
        program.channels.OpenStandardOutput(DestinationChannel);
    else
        program.channels.OpenOutputFile(output, DestinationChannel);
}

// The sets, each as the menus' runs write them to a file; the search ends once
// every name has found its set.
void WriteSets(Program& program, BulletinSets& sets, Wanted& wanted, RunProgress& progress) {
    int written = 0;
    while (const ElementSet* set = sets.Next()) {
        if (wanted.All() || wanted.MarkMatches(*set)) {
            try {
                WriteSetHeading(program);
                WriteReportToDestination(program, *set);
                WriteSetSeparator(program);
            } catch (const Failure& failure) {
                throw Failure(std::string(failure.what()) + " in the report of " +
                              set->SatelliteName);
            }
            ++written;
            if (!wanted.All() && wanted.EveryNameFound())
                return;
        }
        progress.Update(written, program.channels.BytesTaken(BulletinChannel));
    }
}

}  // namespace

int RunReportCommand(Program& program, const CommandLine& commandLine, const ErrorStream& errors) {
    std::optional<RunBulletinCheck> bulletin =
        PrepareCommandRun(program, commandLine.config, commandLine.bulletin, errors);
    if (!bulletin)
        return ExitStatus::Failed;
    if (!commandLine.output.empty())
        if (std::optional<std::string> problem =
                OutputProblem(commandLine.output, bulletin->hostPath)) {
            errors.Message(*problem);
            return ExitStatus::Failed;
        }
    Wanted wanted = WantedNames(program, commandLine);
    program.settings.Destination = ScriptedDestination;
    BulletinSets sets(program.channels, BulletinChannel);
    try {
        RunProgress progress(program.host.clock, errors, FileSizeOf(bulletin->hostPath));
        OpenChannels(program, commandLine.output);
        WriteRunHeading(program, "", StopHint::None);
        WriteSets(program, sets, wanted, progress);
        CloseRunChannels(program);
    } catch (const Failure& failure) {
        program.channels.CloseAllChannels();
        ReportPassedOver(sets, errors);
        errors.Message(failure.what());
        return ExitStatus::Failed;
    }
    ReportPassedOver(sets, errors);
    int status = ExitStatus::Done;
    for (size_t i = 0; i < wanted.names.size(); ++i) {
        if (!wanted.found[i]) {
            errors.Message(wanted.names[i] + " not found in " + program.settings.BulletinPath());
            status = ExitStatus::NotFound;
        }
    }
    return status;
}

}  // namespace velmo
