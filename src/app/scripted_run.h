#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_access.h"
#include "platform/file_handle.h"

namespace velmo {

struct Program;
struct ErrorStream;
class BulletinSets;

// The start of a run without a terminal, shared by --report and --list. Each step
// throws Failure, which the command's guard tells (command_failure.h).

// Loads the settings from the configuration file named (a host path), else from
// VELMO.CFG when it is there; the built-in defaults stay otherwise.
void LoadCommandSettings(Program& program, const std::string& configFile);

// The bulletin of a command, open for reading once: the one named (a host path, or
// "-" for standard input), else the configured one.
struct CommandBulletin {
    FileHandle file;
    std::string name;                      // as the messages name it
    std::optional<FileIdentity> identity;  // nothing for a character device
    uint64_t size = 0;                     // 0 when not known (a pipe)
};

// Makes the named bulletin, when there is one, the run's bulletin and opens the run's
// bulletin. A pipe or a FIFO is accepted, and read as it comes.
CommandBulletin OpenCommandBulletin(Program& program, const std::string& bulletin);

// Opens the bulletin as the run's bulletin channel.
void OpenBulletinChannel(Program& program, CommandBulletin& bulletin);

// The failure of a bulletin that gave no element set, naming it.
inline constexpr const char* NoSetsText = "no element sets found";

// After a run: one line of how many OMM records gave no set and why the first did
// not, when any did.
void ReportPassedOver(const BulletinSets& sets, const ErrorStream& errors);

}  // namespace velmo
