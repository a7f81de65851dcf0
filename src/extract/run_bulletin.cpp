/*
 * Settles which file a run's bulletin is, taking the command-line name when it is not empty and
 * the configured path when it is. The test for its existence and the lookup of its identity make
 * that same choice, so both speak of one file. Identities let a caller tell whether two
 * differently written names lead to the same file.
 */
#include "extract/run_bulletin.h"

#include "channels/file_exists.h"
#include "console/program.h"
#include "platform/dos_names.h"
#include "platform/drive.h"
#include "platform/failure.h"

namespace velmo {

namespace {
const std::string& CommandLineBulletin(const Program& program) {
    return program.settings.CommandLineBulletin;
}
}  // namespace

std::optional<FileIdentity> ExistingFileIdentity(const DosNames& names, std::string_view name) {
    try {
        return names.Files().IdentityOfName(names.ResolveExisting(name));
    } catch (const Failure&) {
        // A Failure from either call counts as no file; exceptions of other types still reach the
        // caller.
        return std::nullopt;
    }
}

bool RunBulletinExists(const Program& program) {
    if (!CommandLineBulletin(program).empty())
        return !program.host.drive.ReadingProblem(CommandLineBulletin(program));
    return FileExists(program.host.names, program.settings.ConfiguredBulletinPath());
}

std::optional<FileIdentity> RunBulletinIdentity(const Program& program) {
    if (!CommandLineBulletin(program).empty())
        return program.host.drive.IdentityOfName(CommandLineBulletin(program));
    return ExistingFileIdentity(program.host.names, program.settings.ConfiguredBulletinPath());
}

void OpenRunBulletin(Program& program, int channel) {
    if (!CommandLineBulletin(program).empty())
        program.channels.OpenInputFile(CommandLineBulletin(program), channel);
    else
        program.channels.OpenInputChannel(program.settings.ConfiguredBulletinPath(), channel);
}

}  // namespace velmo
