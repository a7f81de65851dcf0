#include "app/scripted_run.h"

#include "app/error_stream.h"

#include "app/config_file.h"
#include "console/program.h"
#include "elements/bulletin_sets.h"
#include "platform/dos_names.h"
#include "platform/failure.h"
#include "platform/host_files.h"

namespace velmo {

std::optional<std::string> LoadRunSettings(Program& program, const std::string& configFile) {
    program.settings = Settings{};
    try {
        if (configFile.empty()) {
            LoadSettings(program);
            return std::nullopt;
        }
        if (std::optional<std::string> problem = ReadingProblem(configFile))
            return configFile + ": " + *problem;
        LoadSettingsFromFile(program, configFile);
        return std::nullopt;
    } catch (const ConfigLoadFailure& failure) {
        return failure.what();
    }
}

RunBulletinCheck PrepareRunBulletin(Program& program, const std::string& bulletin) {
    Settings& settings = program.settings;
    settings.CommandLineBulletin = bulletin;
    RunBulletinCheck check;
    if (!bulletin.empty()) {
        check.hostPath = bulletin;
    } else {
        // Where the configured name leads, so that a missing file is told in the
        // host's own words too.
        try {
            check.hostPath = program.host.names.ResolveForCreate(settings.ConfiguredBulletinPath());
        } catch (const Failure& failure) {
            check.problem = settings.BulletinPath() + ": " + failure.what();
            return check;
        }
    }
    if (std::optional<std::string> problem = ReadingProblem(check.hostPath))
        check.problem = settings.BulletinPath() + ": " + *problem;
    return check;
}

std::optional<RunBulletinCheck> PrepareCommandRun(Program& program, const std::string& configFile,
                                                  const std::string& bulletin,
                                                  const ErrorStream& errors) {
    if (std::optional<std::string> problem = LoadRunSettings(program, configFile)) {
        errors.Message(*problem);
        return std::nullopt;
    }
    RunBulletinCheck check = PrepareRunBulletin(program, bulletin);
    if (check.problem) {
        errors.Message(*check.problem);
        return std::nullopt;
    }
    return check;
}

void ReportPassedOver(const BulletinSets& sets, const ErrorStream& errors) {
    PassedOverRecords passed = sets.PassedOver();
    if (passed.count > 0)
        errors.Message(PassedOverText(passed));
}

}  // namespace velmo
