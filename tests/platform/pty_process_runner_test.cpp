/*
 * Runs small shell scripts through PtyProcessRunner on a terminal of their own and checks what
 * comes back, what reaches them and what is left running. The fixture gives each test a fresh
 * folder for its scripts, and its Run helper collects the output and types replies once their cues
 * have appeared. Tests that need to interrupt, abandon or end a program build the ProcessIo
 * callbacks themselves. Processes a script leaves behind write their ids to a file, which the test
 * reads afterwards to see whether they are gone.
 */
#include "platform/pty_process_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/child_end.h"
#include "platform/failure.h"
#include "platform/key.h"
#include "platform/terminal_key_bytes.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

// Bytes to type once the output so far holds the cue.
struct Reply {
    std::string cue;
    std::string typed;
};

// Whether a process still runs: a zombie waiting for whoever adopted it does not.
bool Runs(pid_t pid) {
    // The fields read are the id, the name in brackets and the state. Reading by blanks works as
    // long as the name holds none, as with sh and sleep. For a process that is gone the file does
    // not open, the reads fail and the answer is false.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string ignored;
    char state = 0;
    return static_cast<bool>(stat >> ignored >> ignored >> state) && state != 'Z';
}

// With WNOHANG, waitpid gives 0 while a child still runs and an id if an ended one was not yet
// collected. Only -1 with ECHILD means that the runner left neither.
bool NoChildLeft() {
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

class PtyProcessRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the string must be writable, and it holds the
        // real name afterwards.
        std::string pattern = (fs::temp_directory_path() / "pty_runner_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    // The stream is a temporary that closes at the end of its statement, so the script is complete
    // before it is made executable and its path handed out.
    std::string Script(const std::string& name, const std::string& body) {
        fs::path path = folder / name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    // Replies are typed in the order given, each at most once. One whose cue never appears fails
    // the test, and it also holds back those after it.
    std::string Run(const std::string& program, const std::vector<std::string>& arguments = {},
                    std::vector<Reply> replies = {}, const std::string& workingDirectory = "") {
        std::string output;
        size_t nextReply = 0;
        ProcessIo io;
        io.output = [&](std::string_view piece) { output += piece; };
        // The cue is sought in all the output so far, not just the last piece, so one split
        // between two pieces is still found. An empty string means nothing to type at this poll.
        io.input = [&](int) -> std::string {
            if (nextReply < replies.size() && output.find(replies[nextReply].cue) != output.npos)
                return replies[nextReply++].typed;
            return "";
        };
        runner.Run(program, arguments, workingDirectory, io);
        EXPECT_EQ(nextReply, replies.size()) << "output: " << output;
        return output;
    }

    PtyProcessRunner runner;
    // Made anew for each test and removed with everything in it, so scripts of the same name do
    // not meet.
    fs::path folder;
};

TEST_F(PtyProcessRunnerTest, OutputArrivesWithTerminalLineEnds) {
    // The script writes bare line feeds; the carriage returns expected below are added by the
    // terminal.
    std::string program = Script("two_lines", "echo 'first line'\necho second\n");
    EXPECT_EQ(Run(program), "first line\r\nsecond\r\n");
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(PtyProcessRunnerTest, EveryLineOfLongOutputArrives) {
    std::string program = Script("many_lines",
                                 "i=1\n"
                                 "while [ $i -le 3000 ]; do echo \"line $i\"; i=$((i+1)); done\n");
    // The lines come to 31,893 bytes, which take many reads. Any output dropped between reads, or
    // left unread when the program ends, shows up as a difference.
    std::string expected;
    for (int i = 1; i <= 3000; ++i)
        expected += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(Run(program), expected);
}

TEST_F(PtyProcessRunnerTest, QuestionIsAnsweredWithTypedKeys) {
    std::string program =
        Script("asks", "printf 'Overwrite? '\nread answer\necho \"answer was [$answer]\"\n");
    // Enter is typed as a carriage return, which the terminal turns into the line feed that the
    // script's read waits for.
    std::string typed =
        KeyToTerminalBytes(CharacterKey('y')) + KeyToTerminalBytes(CharacterKey(KeyCode::Enter));
    // The script never prints the "y" and line end after the question: they are the terminal's
    // echo of the typed keys.
    EXPECT_EQ(Run(program, {}, {{"Overwrite? ", typed}}), "Overwrite? y\r\nanswer was [y]\r\n");
}

TEST_F(PtyProcessRunnerTest, ProgramThatPrintsNothingEndsTheRun) {
    std::string program = Script("silent", "exit 3\n");
    EXPECT_EQ(Run(program), "");
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(PtyProcessRunnerTest, ProgramThatCannotBeStartedFails) {
    // The file can be read but has no execute bit, so starting it is refused although its contents
    // would run.
    fs::path notExecutable = folder / "not_executable";
    std::ofstream(notExecutable) << "#!/bin/sh\necho ran\n";
    fs::permissions(notExecutable, fs::perms::owner_read | fs::perms::owner_write);
    // Executable, but with no "#!" line, so the system knows no way to run it. The run has to fail
    // rather than hand the text to a shell.
    fs::path noFormat = folder / "no_format";
    std::ofstream(noFormat) << "just text\n";
    fs::permissions(noFormat, fs::perms::owner_all);
    fs::create_directory(folder / "directory");

    struct Case {
        std::string program;
        std::string message;
    };
    // A missing file, a missing folder and an empty name all count as not found, while a file
    // without the execute bit and a directory both count as permission denied.
    const std::vector<Case> cases = {
        {(folder / "missing").string(), FailureKindText(FailureKind::FileNotFound)},
        {(folder / "missing_dir" / "program").string(), FailureKindText(FailureKind::FileNotFound)},
        {"", FailureKindText(FailureKind::FileNotFound)},
        {notExecutable.string(), FailureKindText(FailureKind::PermissionDenied)},
        {(folder / "directory").string(), FailureKindText(FailureKind::PermissionDenied)},
        {noFormat.string(), FailureKindText(FailureKind::IllegalFunctionCall)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        try {
            Run(c.program);
            ADD_FAILURE() << "started";
        } catch (const Failure& failure) {
            EXPECT_STREQ(failure.what(), c.message.c_str());
        }
        // A child forked for a start that then failed must have been collected as well.
        EXPECT_TRUE(NoChildLeft());
    }
}

TEST_F(PtyProcessRunnerTest, ShellCharactersInTheArgumentReachTheProgramVerbatim) {
    // The count printed first shows that the argument was not split, and the brackets show where
    // it begins and ends.
    std::string program = Script(
        "show_arguments", "echo \"$#\"\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n");
    // Each argument would create one of these files if a shell read it. The first, for instance,
    // would end a command at the semicolon and then run touch, so no mark may exist at the end.
    const std::vector<std::string> marks = {"PWNED", "PWNED2", "PWNED3", "PWNED4"};
    const std::vector<std::string> arguments = {
        "x; touch " + (folder / marks[0]).string(),
        "$(touch " + (folder / marks[1]).string() + ")",
        "`touch " + (folder / marks[2]).string() + "`",
        "'a' \"b\" && touch " + (folder / marks[3]).string() + " | cat > /dev/null",
    };
    for (const std::string& argument : arguments) {
        SCOPED_TRACE(argument);
        EXPECT_EQ(Run(program, {argument}), "1\r\n[" + argument + "]\r\n");
    }
    for (const std::string& mark : marks)
        EXPECT_FALSE(fs::exists(folder / mark)) << mark;
}

TEST_F(PtyProcessRunnerTest, ProgramIsNamedByItsPathAndGetsArgumentsInOrder) {
    // For a script, $0 is the path it was started by. The bar between $1 and $2 shows their order
    // and that "two words" stays one argument.
    std::string program = Script("names", "echo \"$0\"\necho \"$1|$2\"\n");
    EXPECT_EQ(Run(program, {"A.ARC", "two words"}), program + "\r\nA.ARC|two words\r\n");
}

TEST_F(PtyProcessRunnerTest, ProgramSeesAWindowOfEightyByTwentyTwoAndADumbTerminal) {
    // stty prints the rows before the columns, hence "22 80".
    std::string program = Script("window", "stty size\necho \"$TERM\"\n");
    EXPECT_EQ(Run(program), "22 80\r\ndumb\r\n");
}

TEST_F(PtyProcessRunnerTest, ProgramInheritsNoOtherDescriptor) {
    // dup2 gives the copy at 7 without the close-on-exec flag, so 7 would pass into the program
    // unless the runner closes it.
    int file = ::open((folder / "open_file").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::dup2(file, 7), 7);  // without close-on-exec
    ::close(file);
    std::string program = Script("descriptors",
                                 "if [ -e /proc/$$/fd/7 ]; then echo inherited; else echo "
                                 "closed; fi\n");
    std::string output = Run(program);
    ::close(7);
    EXPECT_EQ(output, "closed\r\n");
}

TEST_F(PtyProcessRunnerTest, CtrlCInterruptsTheProgramEvenWhenWeIgnoreIt) {
    // An ignored signal stays ignored across an exec, so the script would be deaf to Ctrl+C unless
    // the runner restores the default in the child.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &previous);
    // The shell waits in its own read, so the interrupt cannot fall between a fork and
    // an exec. Should it not end the script, a line typed much later lets it finish.
    std::string program =
        Script("interruptible", "echo ready\nread line\necho \"survived $line\"\n");
    std::string output;
    // Stays -1 until Ctrl+C is typed, then counts the polls since, so the interrupt is sent just
    // once.
    int pollsAfterInterrupt = -1;
    ProcessIo io;
    io.output = [&](std::string_view piece) { output += piece; };
    io.input = [&](int) -> std::string {
        if (pollsAfterInterrupt < 0 && output.find("ready") != output.npos) {
            pollsAfterInterrupt = 0;
            return KeyToTerminalBytes(CharacterKey(KeyCode::CtrlC));
        }
        // At the hundredth poll the script gets its line and prints "survived x", so the test
        // fails at the comparison below instead of waiting for ever.
        if (pollsAfterInterrupt >= 0 && ++pollsAfterInterrupt == 100)
            return "x\r";
        return "";
    };
    runner.Run(program, {}, "", io);
    ::sigaction(SIGINT, &previous, nullptr);
    // "^C" is the terminal's echo of the typed byte; with no "survived" after it, the script ended
    // at its read.
    EXPECT_EQ(output, "ready\r\n^C");
    EXPECT_TRUE(NoChildLeft());
}

// A process the program left behind, holding the terminal and deaf to SIGHUP, keeps
// neither the run waiting nor itself running once the program has ended.
TEST_F(PtyProcessRunnerTest, ProcessLeftHoldingTheTerminalEndsWithTheRun) {
    fs::path pidFile = folder / "left_behind";
    // The inner shell writes its own id and then becomes sleep by exec, keeping both the id and
    // the ignored SIGHUP. The outer script waits until the file has content, so the trap is set
    // before the program ends.
    std::string program =
        Script("leaves_one", "sh -c 'trap \"\" HUP; echo $$ > \"$1\"; exec sleep 30' sh '" +
                                 pidFile.string() + "' &\n" + "while [ ! -s '" + pidFile.string() +
                                 "' ]; do sleep 0.01; done\necho done\n");
    const auto start = std::chrono::steady_clock::now();
    std::string output = Run(program);
    const auto took = std::chrono::steady_clock::now() - start;
    pid_t leftBehind = 0;
    std::ifstream(pidFile) >> leftBehind;
    ASSERT_GT(leftBehind, 0);
    // The process is not a child of the test and cannot be waited for, so it is polled for up to a
    // second, 100 times 10 ms.
    for (int i = 0; i < 100 && Runs(leftBehind); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Noted before the kill below, which only clears up after a failed test and must not change
    // the result.
    const bool stillRuns = Runs(leftBehind);
    ::kill(leftBehind, SIGKILL);
    EXPECT_EQ(output, "done\r\n");
    EXPECT_FALSE(stillRuns) << "the process left behind outlived the run";
    EXPECT_LT(took, EndGraceTime + std::chrono::seconds(1));
}

// The same for one that ignores SIGTERM too: SIGKILL follows after the grace time.
TEST_F(PtyProcessRunnerTest, ProcessLeftBehindDeafToSigtermIsKilled) {
    fs::path pidFile = folder / "left_behind";
    // With its standard streams sent to /dev/null this process does not keep the terminal open
    // through them, so the runner cannot rely on them to notice it. Both ignored signals survive
    // the exec into sleep.
    std::string program = Script(
        "leaves_one", "sh -c 'trap \"\" HUP TERM; echo $$ > \"$1\"; exec sleep 30' sh '" +
                          pidFile.string() + "' </dev/null >/dev/null 2>&1 &\n" + "while [ ! -s '" +
                          pidFile.string() + "' ]; do sleep 0.01; done\necho done\n");
    EXPECT_EQ(Run(program), "done\r\n");
    pid_t leftBehind = 0;
    std::ifstream(pidFile) >> leftBehind;
    ASSERT_GT(leftBehind, 0);
    for (int i = 0; i < 100 && Runs(leftBehind); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool stillRuns = Runs(leftBehind);
    ::kill(leftBehind, SIGKILL);
    EXPECT_FALSE(stillRuns) << "the process left behind outlived the run";
}

TEST_F(PtyProcessRunnerTest, AbandonedRunLeavesNoProgramRunning) {
    // The exec makes sleep the runner's direct child, which would last 30 seconds if the run were
    // given up without ending it.
    std::string program = Script("long", "echo start\nexec sleep 30\n");
    ProcessIo io;
    // Throws at the first piece of output, "start", while the program still runs. The failure must
    // reach the caller, and the child must be ended and collected on the way.
    io.output = [](std::string_view) { throw Failure(FailureKind::DeviceIoError); };
    io.input = [](int) { return std::string(); };
    EXPECT_THROW(runner.Run(program, {}, "", io), Failure);
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(PtyProcessRunnerTest, TheProgramRunsInTheWorkingDirectoryGiven) {
    // The blank in the name shows that the path is used whole.
    fs::path inner = folder / "packed here";
    fs::create_directory(inner);
    std::string program = Script("where", "pwd\n");
    EXPECT_EQ(Run(program, {}, {}, inner.string()), inner.string() + "\r\n");
}

// A program that heeds neither Ctrl+C nor SIGTERM, with a child that does not either:
// ended, both are gone a little after the grace time.
TEST_F(PtyProcessRunnerTest, EndingTheProgramEndsItsWholeGroupEvenWhenItIgnoresSigterm) {
    fs::path childFile = folder / "child";
    // The background sleep inherits the ignored signals. Its id is written before "ready" is
    // printed, so once the test sees that word both processes are running and the file can be
    // read.
    std::string program =
        Script("stubborn", "trap '' INT TERM\nsleep 30 &\necho $! > '" + childFile.string() +
                               "'\necho ready\nwhile :; do sleep 0.05; done\n");
    std::string output;
    ProcessIo io;
    io.output = [&](std::string_view piece) { output += piece; };
    io.input = [&](int) -> std::string {
        // The flag is set from within a callback, in the same io that the run was given, so it is
        // raised while the run is under way.
        if (output.find("ready") != output.npos)
            io.endProgram = true;
        return "";
    };
    const auto start = std::chrono::steady_clock::now();
    runner.Run(program, {}, "", io);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, EndGraceTime + std::chrono::seconds(2));
    EXPECT_TRUE(NoChildLeft());
    pid_t child = 0;
    std::ifstream(childFile) >> child;
    ASSERT_GT(child, 0);
    // This is the script's child, not the test's, so NoChildLeft says nothing of it and its end
    // has to be polled for.
    for (int i = 0; i < 100 && Runs(child); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(Runs(child)) << "the program's child still runs";
}

}  // namespace
}  // namespace velmo
