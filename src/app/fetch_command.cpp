/*
 * Downloads one bulletin for the command line. The settings are loaded first, since both the URL
 * and the target may come from them; then the target is checked and the transfer runs with a
 * progress line. Failures are thrown up to the guard around the work.
 */
#include "app/fetch_command.h"

#include <string>

#include "app/command_failure.h"
#include "app/command_output.h"
#include "app/exit_status.h"
#include "app/run_progress.h"
#include "app/scripted_run.h"
#include "console/bulletin_url.h"
#include "console/program.h"
#include "platform/dos_names.h"
#include "platform/failure.h"
#include "utilities/download_window.h"
#include "utilities/fetch_bulletin.h"

namespace velmo {

namespace {

std::string FetchedUrl(const Program& program, const CommandLine& commandLine) {
    // A URL on the command line wins and is not tested here; only the configured packed bulletin,
    // which may also be a file name, must prove to be a URL.
    if (!commandLine.url.empty())
        return commandLine.url;
    const std::string& packed = program.settings.PackedBulletinName;
    if (!IsBulletinUrl(packed))
        throw Failure::Worded(FailureKind::BadSettings, "no URL to fetch: the packed bulletin is " +
                                                            program.settings.PackedBulletinPath() +
                                                            ", no http:// or https:// URL");
    return packed;
}

// The --output file as given, or the configured text bulletin by its DOS-style name.
FetchTarget FetchedTarget(const Program& program, const CommandLine& commandLine,
                          const std::string& url) {
    if (!commandLine.output.empty())
        return {url, commandLine.output, std::filesystem::path(commandLine.output)};
    return {url, program.settings.ConfiguredBulletinPath(), std::nullopt};
}

int FetchWork(Program& program, const CommandLine& commandLine, const ErrorStream& errors) {
    LoadCommandSettings(program, commandLine.config);
    const FetchTarget target =
        FetchedTarget(program, commandLine, FetchedUrl(program, commandLine));
    // Checked before the transfer, so that a refused target costs no download. Without a host
    // path, the DOS-style name is resolved first.
    RefuseConfigurationAsTarget(
        program,
        target.hostPath ? *target.hostPath : program.host.names.ResolveForCreate(target.name),
        target.name, commandLine.config);
    RunProgress progress(program.host.clock, errors, 0);
    const FetchWatch watch{
        [&](uint64_t received) { progress.Show("velmo: " + BytesReceivedText(received)); },
        nullptr};
    const FetchOutcome outcome = FetchBulletinOrThrow(program, target, watch);
    // The progress line goes before the outcome is written, so that the two do not share a row.
    progress.Erase();
    errors.Message(outcome.line);
    return ExitStatus::Done;
}

}  // namespace

int RunFetchCommand(Program& program, const CommandLine& commandLine, const ErrorStream& errors) {
    // The guard takes an output, but a fetch opens none.
    CommandOutput none;
    return GuardedCommand(program, errors, none,
                          [&] { return FetchWork(program, commandLine, errors); });
}

}  // namespace velmo
