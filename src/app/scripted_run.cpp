/*
 * Sets up a scripted command before it reads any element set, and tells afterwards which records
 * it skipped. The settings must be loaded first, since loading resets them and the bulletin named
 * by the command is then stored in them. The opened bulletin travels in a CommandBulletin, whose
 * file is finally moved into the program's bulletin channel.
 */
#include "app/scripted_run.h"

#include <filesystem>

#include "app/config_file.h"
#include "app/error_stream.h"
#include "console/program.h"
#include "elements/bulletin_sets.h"
#include "extract/run_frame.h"
#include "platform/dos_names.h"
#include "platform/drive.h"
#include "platform/failure.h"
#include "platform/host_files.h"

namespace velmo {

namespace {

constexpr const char* StandardInputArgument = "-";

}  // namespace

void LoadCommandSettings(Program& program, const std::string& configFile) {
    program.settings = Settings{};
    try {
        if (configFile.empty()) {
            LoadSettings(program);
            return;
        }
        // Asked before loading, so that an unreadable file is told with its name and the drive's
        // own reason.
        if (std::optional<std::string> problem = program.host.drive.ReadingProblem(configFile))
            throw Failure::Worded(FailureKind::BadSettings, configFile + ": " + *problem);
        LoadSettingsFromFile(program, configFile);
    } catch (const ConfigLoadFailure& failure) {
        throw Failure::Worded(FailureKind::BadSettings, failure.what());
    }
}

CommandBulletin OpenCommandBulletin(Program& program, const std::string& bulletin) {
    Settings& settings = program.settings;
    settings.CommandLineBulletin = bulletin;
    CommandBulletin opened;
    if (bulletin == StandardInputArgument) {
        opened.name = StandardInputName;
        opened.file = DuplicateStandardInput();
    } else {
        // Read only after CommandLineBulletin is set above, so the name in messages takes account
        // of the command's argument.
        opened.name = settings.BulletinPath();
        try {
            // Where the configured name leads, so that a missing file is told in the
            // host's own words too.
            const std::filesystem::path path =
                bulletin.empty()
                    ? program.host.names.ResolveForCreate(settings.ConfiguredBulletinPath())
                    : std::filesystem::path(bulletin);
            opened.file = program.host.drive.OpenStreamForReading(path, program.host.ends);
        } catch (const Failure& failure) {
            throw WithDetail(failure, opened.name);
        }
    }
    // Identity and size are taken while the handle is still here; OpenBulletinChannel moves it
    // away, and later callers have only these stored values.
    opened.identity = ContentsIdentity(opened.file);
    opened.size = FileSizeOf(opened.file);
    return opened;
}

void OpenBulletinChannel(Program& program, CommandBulletin& bulletin) {
    // After this the caller's bulletin.file is moved from, while name, identity and size stay
    // usable.
    program.channels.OpenInputStream(std::move(bulletin.file), bulletin.name, BulletinChannel);
}

void ReportPassedOver(const BulletinSets& sets, const ErrorStream& errors) {
    PassedOverRecords passed = sets.PassedOver();
    if (passed.count > 0)
        errors.Message(PassedOverText(passed));
}

}  // namespace velmo
