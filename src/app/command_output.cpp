#include "app/command_output.h"

#include <filesystem>
#include <vector>

#include "app/scripted_run.h"
#include "channels/line_output.h"
#include "console/program.h"
#include "extract/run_frame.h"
#include "platform/dos_names.h"
#include "platform/drive.h"
#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/host_files.h"
#include "screen/program_constants.h"

namespace velmo {

namespace {

constexpr const char* StandardOutputArgument = "-";
constexpr const char* IsTheBulletin = "is the bulletin itself";
constexpr const char* IsTheConfiguration = "is the configuration file";

// The program's own files, which no command may write over.
struct OwnFile {
    std::optional<FileIdentity> identity;
    const char* what;
};

// Looked up as a name to create, which leads nowhere when no VELMO.CFG is here
// rather than throwing: a run that meets no failure throws nothing, since a process's
// first exception costs the unwinder's set-up.
std::optional<FileIdentity> ConfigurationIdentity(const Program& program) {
    try {
        return program.host.drive.ContentsIdentity(
            program.host.names.ResolveForCreate(ConfigFileName));
    } catch (const Failure&) {
        return std::nullopt;  // a folder that cannot be looked at
    }
}

void RefuseOwnFiles(const std::optional<FileIdentity>& output, const std::string& name,
                    const std::vector<OwnFile>& ownFiles) {
    if (!output)
        return;
    for (const OwnFile& own : ownFiles)
        if (own.identity == output)
            throw Failure::Worded(FailureKind::OwnFileAsOutput, own.what, name);
}

}  // namespace

void OpenCommandOutput(Program& program, const std::string& path, const CommandBulletin& bulletin,
                       const std::string& configFile, CommandOutput& output) {
    std::vector<OwnFile> ownFiles = {
        {bulletin.identity, IsTheBulletin},
        {configFile.empty() ? std::nullopt : program.host.drive.ContentsIdentity(configFile),
         IsTheConfiguration},
    };
    // VELMO.CFG is looked up (which lists the current folder when it is not there) only
    // for an output that is a file already: nothing else can be it.
    auto refuse = [&](const std::optional<FileIdentity>& identity, const std::string& name) {
        if (!identity)
            return;
        ownFiles.push_back({ConfigurationIdentity(program), IsTheConfiguration});
        RefuseOwnFiles(identity, name, ownFiles);
    };
    if (path.empty() || path == StandardOutputArgument) {
        FileHandle standardOutput = DuplicateStandardOutput();
        refuse(ContentsIdentity(standardOutput), StandardOutputName);
        program.run.destination = program.channels.OpenOutputStream(
            std::move(standardOutput), StandardOutputName, LineOutput::LfLineEnd);
        program.run.kind = {DeviceKind::StandardOutput, false};
        return;
    }
    refuse(program.host.drive.ContentsIdentity(path), path);
    output.name = path;
    output.file.emplace(path, path, program.host.ends);
    program.run.destination =
        program.channels.OpenOutputStream(output.file->Writer(), path, LineOutput::CrLfLineEnd);
    program.run.kind = {DeviceKind::File, false};
}

void RefuseConfigurationAsTarget(const Program& program, const std::filesystem::path& target,
                                 const std::string& name, const std::string& configFile) {
    Drive& drive = program.host.drive;
    RefuseOwnFiles(drive.ContentsIdentity(target), name,
                   {{ConfigurationIdentity(program), IsTheConfiguration},
                    {configFile.empty() ? std::nullopt : drive.ContentsIdentity(configFile),
                     IsTheConfiguration}});
}

void CommitCommandOutput(CommandOutput& output) {
    if (output.file)
        output.file->Commit();
}

std::optional<std::string> DiscardCommandOutput(CommandOutput& output) {
    if (!output.file)
        return std::nullopt;
    const bool hadEarlierFile = output.file->HadEarlierFile();
    const bool kept = output.file->Discard();
    output.file.reset();
    if (!kept)
        return std::nullopt;
    return output.name +
           (hadEarlierFile ? ": not replaced, the earlier file is kept" : ": not written");
}

}  // namespace velmo
