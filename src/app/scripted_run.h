#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velmo {

struct Program;
struct ErrorStream;
class BulletinSets;

// The start of a run without a terminal, shared by --report and --list.

// Loads the settings from the configuration file named (a host path), else from
// VELMO.CFG when it is there; the built-in defaults stay otherwise. Answers the
// message of a failure.
std::optional<std::string> LoadRunSettings(Program& program, const std::string& configFile);

// The bulletin of the run: the one named (a host path), else the configured one.
struct RunBulletinCheck {
    std::filesystem::path hostPath;
    std::optional<std::string> problem;  // "NAME: reason" when it cannot be read
};

// Makes the named bulletin, when there is one, the run's bulletin and checks that the
// run's bulletin can be read.
RunBulletinCheck PrepareRunBulletin(Program& program, const std::string& bulletin);

// Both of the above for a command, the settings of --config and the bulletin of
// --bulletin; a problem is written to the error stream and answers nothing.
std::optional<RunBulletinCheck> PrepareCommandRun(Program& program, const std::string& configFile,
                                                  const std::string& bulletin,
                                                  const ErrorStream& errors);

// After a run: one line of how many OMM records gave no set and why the first did
// not, when any did.
void ReportPassedOver(const BulletinSets& sets, const ErrorStream& errors);

}  // namespace velmo
