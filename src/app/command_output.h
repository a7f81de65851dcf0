#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/staged_output.h"

namespace velmo {

struct Program;
struct CommandBulletin;

// Where the text of a command goes: standard output, or the --output file, which a
// failed run leaves as it was (see StagedOutput).
struct CommandOutput {
    std::optional<StagedOutput> file;
    std::string name;  // as given
};

// Opens the destination as the run's destination channel, of the kind it is (the run
// writes to either as to a file, never a page at a time): standard output for an
// empty path or "-" (LF line ends), else the path as given (CR LF line ends, as the
// menus' file destination writes them). The bulletin itself, VELMO.CFG and the
// configuration file named are refused before anything is opened, whatever name
// leads to them; so is standard output when it is one of them. Throws Failure.
void OpenCommandOutput(Program& program, const std::string& path, const CommandBulletin& bulletin,
                       const std::string& configFile, CommandOutput& output);

// Refuses a file that a command is to replace (a host path; `name` as the messages
// name it) when it is VELMO.CFG or the configuration file named, whatever name leads
// to it. Throws Failure.
void RefuseConfigurationAsTarget(const Program& program, const std::filesystem::path& target,
                                 const std::string& name, const std::string& configFile);

// Once the run's channels are closed: the file takes the destination's place.
void CommitCommandOutput(CommandOutput& output);

// After a failure or a signal: the fresh file is removed. Answers the line that says
// what became of the destination, when there is something to say.
std::optional<std::string> DiscardCommandOutput(CommandOutput& output);

}  // namespace velmo
