#pragma once

#include <string>
#include <vector>

#include "console/program.h"
#include "platform/dos_names.h"
#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/process_runner.h"
#include "support/memory_test_drive.h"
#include "support/scripted_http_client.h"
#include "support/scripted_terminal.h"
#include "support/stand_ins.h"
#include "support/temp_drive.h"

namespace velmo::testing {

// A process runner that records what it was asked to run; it can print scripted
// output or refuse to start the program.
class RecordingProcessRunner : public ProcessRunner {
  public:
    struct RunRequest {
        std::string program;
        std::vector<std::string> arguments;
        std::string workingDirectory;
    };
    void Run(const std::string& program, const std::vector<std::string>& arguments,
             const std::string& workingDirectory, ProcessIo& io) override {
        if (refuse)
            throw Failure(FailureKind::FileNotFound);
        runs.push_back({program, arguments, workingDirectory});
        if (!output.empty())
            io.output(output);
        // Passes keys on as a program that never ends would take them, until the
        // user ends it or no key is left.
        while (takesKeys && !io.endProgram) {
            std::string typed = io.input(0);
            if (typed.empty())
                break;
            keysTaken += typed;
        }
        endedByUser = io.endProgram;
    }
    std::vector<RunRequest> runs;
    std::string output;
    bool refuse = false;
    bool takesKeys = false;
    std::string keysTaken;
    bool endedByUser = false;
};

// A whole program on stand-in host services: a temporary directory as drive C:
// (current directory C:\HOME\ANN), scripted keys, a fixed date, a capturing printer,
// no network. The drive is any type with TempDrive's Root, Current, Names, Files,
// WriteFile and ReadFile: MemoryProgramRig keeps drive C: in memory.
template <typename DriveType = TempDrive>
struct BasicProgramRig {
    BasicProgramRig() = default;
    // A rig whose drive is made from `source` (files set up once, copied for each run).
    template <typename Source>
    explicit BasicProgramRig(const Source& source) : drive(source) {}

    DriveType drive;
    ScriptedTerminal terminal;
    FixedClock clock;
    CapturingPrinter printer;
    RecordingProcessRunner processes;
    DosNames names{drive.Names()};
    ScriptedHttpClient http;
    NoEndCheck ends;
    Program program{Host{terminal, clock, printer, processes, drive.Files(), names, http, ends}};
    bool watching = (terminal.Watch(program.console.screen), true);

    // Writes a file in the current directory.
    std::filesystem::path WriteCurrentFile(const std::string& name, std::string_view bytes) {
        return drive.WriteFile(CurrentFolder() / name, bytes);
    }
    std::string ReadCurrentFile(const std::string& name) const {
        return drive.ReadFile(CurrentFolder() / name);
    }
    // A whole file by its path on the drive.
    std::string ReadFile(const std::filesystem::path& path) const {
        return drive.ReadFile(path.lexically_relative(drive.Root()));
    }
    void RemoveFile(const std::filesystem::path& path) {
        drive.Remove(path.lexically_relative(drive.Root()));
    }
    Screen& screen() { return program.console.screen; }

  private:
    std::filesystem::path CurrentFolder() const {
        return drive.Current().lexically_relative(drive.Root());
    }
};

using ProgramRig = BasicProgramRig<>;
using MemoryProgramRig = BasicProgramRig<MemoryTestDrive>;

}  // namespace velmo::testing
