/*
 * Runs small pieces of work through GuardedCommand and checks the exit status it answers, the text
 * on the error stream and, where it matters, the file on disk and the output channel. The failing
 * cases share one path: the work opens its output over an existing file, writes a line and throws,
 * so there is a part-written output to give up. The last case neither opens an output nor throws.
 */
#include "app/command_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <new>
#include <string>

#include "app/command_output.h"
#include "app/error_stream.h"
#include "app/exit_status.h"
#include "channels/line_output.h"
#include "extract/run_frame.h"
#include "platform/end_request.h"
#include "platform/failure.h"
#include "support/program_rig.h"

namespace velmo {
namespace {

// The guard over a program whose output is a file of the current directory that
// holds yesterday's report.
class GuardedCommandTest : public ::testing::Test {
  protected:
    GuardedCommandTest() { earlier = rig.WriteCurrentFile("OUT.TXT", "yesterday"); }

    // Runs work that opens the output, writes a line and then throws.
    int RunThrowing(const std::function<void()>& thrower) {
        // The work fills output only once it is running under the guard, so the name that Kept
        // expects in the message comes from the object the work has changed meanwhile.
        return GuardedCommand(rig.program, errors, output, [&] {
            output.name = earlier.string();
            output.file.emplace(earlier, output.name, rig.ends);
            rig.program.channels.OpenOutputStream(output.file->Writer(), output.name,
                                                  DestinationChannel, LineOutput::CrLfLineEnd);
            rig.program.channels.WriteLine(DestinationChannel, "today");
            thrower();
            return ExitStatus::Done;
        });
    }
    std::string Kept() const {
        return "velmo: " + earlier.string() + ": not replaced, the earlier file is kept\n";
    }

    testing::ProgramRig rig;
    std::filesystem::path earlier;
    CommandOutput output;
    std::string errorText;
    ErrorStream errors{[this](std::string_view text) { errorText += text; }, false};
};

TEST_F(GuardedCommandTest, RunningOutOfMemoryIsAFailureThatKeepsTheEarlierFile) {
    EXPECT_EQ(RunThrowing([] { throw std::bad_alloc(); }), ExitStatus::Failed);
    EXPECT_EQ(errorText, "velmo: out of memory\n" + Kept());
    EXPECT_EQ(rig.ReadCurrentFile("OUT.TXT"), "yesterday");
    EXPECT_FALSE(rig.program.channels.IsOpen(DestinationChannel));
}

TEST_F(GuardedCommandTest, ASignalEndsWithItsStatusAndKeepsTheEarlierFile) {
    // 128 plus the signal's number, as shells report a process ended by a signal: SIGTERM is 15 on
    // Linux, which gives 143.
    EXPECT_EQ(RunThrowing([] { throw EndRequested{SIGTERM}; }), 128 + SIGTERM);
    // The kept file is the only thing told; the signal gets no line of its own.
    EXPECT_EQ(errorText, Kept());
    EXPECT_EQ(rig.ReadCurrentFile("OUT.TXT"), "yesterday");
}

TEST_F(GuardedCommandTest, AFailureIsToldInTheOneWording) {
    EXPECT_EQ(RunThrowing([] { throw Failure(FailureKind::DiskFull, "OUT.TXT", ENOSPC); }),
              ExitStatus::Failed);
    EXPECT_EQ(errorText, "velmo: OUT.TXT: No space left on device\n" + Kept());
}

TEST_F(GuardedCommandTest, WorkThatEndsWellAnswersItsOwnStatus) {
    // No output was opened here, so no line about a kept file may appear.
    EXPECT_EQ(GuardedCommand(rig.program, errors, output, [] { return ExitStatus::NotFound; }),
              ExitStatus::NotFound);
    EXPECT_EQ(errorText, "");
}

}  // namespace
}  // namespace velmo
