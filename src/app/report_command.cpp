#include "app/report_command.h"

#include <string>

#include "app/command_failure.h"
#include "app/command_output.h"
#include "app/exit_status.h"
#include "app/run_progress.h"
#include "app/scripted_run.h"
#include "app/set_notices.h"
#include "app/set_selection.h"
#include "console/program.h"
#include "elements/bulletin_sets.h"
#include "elements/report_clock.h"
#include "extract/run_frame.h"
#include "platform/end_check.h"
#include "platform/failure.h"

namespace velmo {

namespace {

// The sets, each as the menus' runs write them to a file; the search ends once
// every name has found its set. Answers how many sets the bulletin gave.
int WriteSets(Program& program, BulletinSets& sets, SetSelection& selection, SetNotices& notices,
              RunProgress& progress, const std::string& bulletin) {
    int read = 0;
    int written = 0;
    ReportClock clock(program.host.clock);
    // A run that picks sets looks at each one's name and catalog number first, as the
    // menus' "O" and "S" do, and cuts the other fields only of a set it writes.
    const SetParts parts = selection.All() ? SetParts::Whole : SetParts::NameAndNumber;
    for (;;) {
        const ElementSet* set = nullptr;
        try {
            set = sets.Next(parts);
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
        program.host.ends.Check();
        if (selection.Takes(*set)) {
            set = &sets.Whole();
            notices.Note(*set, sets.Lines());
            try {
                WriteSetHeading(program);
                WriteReportToDestination(program, *set, clock);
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
            if (selection.Complete())
                return read;
        }
        // Asked once a set only where the line is drawn.
        if (progress.Draws())
            progress.Update(written, program.channels.BytesTaken(program.run.Bulletin()));
    }
    return read;
}

int ReportWork(Program& program, const CommandLine& commandLine, const ErrorStream& errors,
               CommandOutput& output) {
    LoadCommandSettings(program, commandLine.config);
    SetSelection selection(program, commandLine);
    CommandBulletin bulletin = OpenCommandBulletin(program, commandLine.bulletin);
    RunProgress progress(program.host.clock, errors, bulletin.size);
    OpenBulletinChannel(program, bulletin);
    OpenCommandOutput(program, commandLine.output, bulletin, commandLine.config, output);
    BulletinSets sets(program.channels, program.run.Bulletin(), program.host.ends);
    sets.PassOverSetsWithout(selection.TextsToFind());
    // A notice takes the progress line's place; the line comes back at its next update.
    const ErrorStream noticeErrors{[&](std::string_view text) {
                                       progress.Erase();
                                       errors.write(text);
                                   },
                                   errors.isTerminal};
    SetNotices notices(noticeErrors, commandLine.maxAge, program.host.clock.DateText());
    int read = 0;
    try {
        read = WriteSets(program, sets, selection, notices, progress, bulletin.name);
    } catch (...) {
        ReportPassedOver(sets, errors);
        throw;
    }
    ReportPassedOver(sets, errors);
    if (read == 0)
        throw Failure::Worded(FailureKind::NoSets, NoSetsText, bulletin.name);
    CloseRunChannels(program);
    // A signal that came while the last lines were written still keeps the earlier file.
    program.host.ends.Check();
    CommitCommandOutput(output);
    progress.Erase();
    return RunEndStatus(selection, notices, bulletin.name, errors);
}

}  // namespace

int RunReportCommand(Program& program, const CommandLine& commandLine, const ErrorStream& errors) {
    CommandOutput output;
    return GuardedCommand(program, errors, output,
                          [&] { return ReportWork(program, commandLine, errors, output); });
}

}  // namespace velmo
