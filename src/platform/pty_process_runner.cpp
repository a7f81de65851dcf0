#include "platform/pty_process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "platform/child_end.h"
#include "platform/failure.h"
#include "platform/file_handle.h"

extern char** environ;

namespace velmo {

namespace {

// How long one pass waits for output, and how long it lets the keyboard wait.
constexpr int OutputWaitMs = 10;
constexpr int InputWaitMs = 30;
// Output still under way when the program has ended is read until the terminal
// reports that no writer is left, or until it has been quiet this long: a process
// that the program left behind may hold the terminal open.
constexpr int QuietMs = 50;
constexpr auto DrainLimit = std::chrono::seconds(1);
// A program that writes without pause still lets the keys through between bursts.
constexpr int ChunksPerBurst = 16;
constexpr size_t ChunkSize = 4096;

// The started program until it has been reaped. Abandoned by an exception, it is
// ended with everything in its process group (SIGTERM, then SIGKILL a second later)
// and reaped, so nothing is left behind.
class ChildProcess {
  public:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        if (!reaped_)
            End();
    }

    bool HasEnded() {
        reaped_ = reaped_ || ChildHasEnded(pid_);
        return reaped_;
    }

    void End() {
        EndChildGroup(pid_);
        reaped_ = true;
    }

    // Once the program has ended: what it left in its group goes too.
    void EndWhatIsLeft() { EndGroupLeftBehind(pid_); }

    void WaitForEnd() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
    }

  private:
    pid_t pid_;
    bool reaped_ = false;
};

[[noreturn]] void FailToStart(int error, const std::string& program) {
    const std::string said = program + ": " + std::strerror(error);
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            throw Failure(FailureKind::FileNotFound, said);
        case EACCES:
        case EPERM:
            throw Failure(FailureKind::PermissionDenied, said);
        default:
            throw Failure(FailureKind::IllegalFunctionCall, said);
    }
}

std::vector<std::string> ProgramEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "TERM=", 5) != 0)
            environment.emplace_back(*entry);
    // Escape sequences are dropped from the window anyway.
    environment.emplace_back("TERM=dumb");
    return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Everything the child needs is prepared before the fork: after it, only calls
// that are safe between fork and exec are made.
struct Launch {
    std::string workingDirectory;
    std::vector<std::string> argumentTexts;
    std::vector<std::string> environmentTexts;
    std::vector<char*> argv;
    std::vector<char*> envp;
    int highestDescriptor;
};

int HighestDescriptor() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1024;
    return static_cast<int>(limit.rlim_cur) - 1;
}

void MarkInheritedDescriptorsCloseOnExec(int highest) {
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    // Kernels without close_range: one descriptor at a time.
    for (int fd = 3; fd <= highest; ++fd)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

void RestoreDefaultSignals() {
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &defaults, nullptr);  // SIGKILL and SIGSTOP refuse, harmlessly
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Runs in the child: the terminal becomes its controlling terminal and its standard
// descriptors, then the program replaces it. A failed exec reports errno through the
// pipe, which otherwise closes unseen on exec.
[[noreturn]] void BecomeProgram(int terminal, int errorPipe, pid_t parent, const Launch& launch) {
    ::setsid();
    // Should this program be killed outright, the started one goes with it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(127);
    ::ioctl(terminal, TIOCSCTTY, 0);
    for (int standard = 0; standard <= 2; ++standard)
        ::dup2(terminal, standard);
    RestoreDefaultSignals();
    MarkInheritedDescriptorsCloseOnExec(launch.highestDescriptor);
    if (launch.workingDirectory.empty() || ::chdir(launch.workingDirectory.c_str()) == 0)
        ::execve(launch.argv[0], launch.argv.data(), launch.envp.data());
    int error = errno;
    ssize_t written = ::write(errorPipe, &error, sizeof error);
    static_cast<void>(written);
    ::_exit(127);
}

struct Started {
    pid_t pid;
    FileHandle master;
};

Started Start(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& workingDirectory) {
    Launch launch;
    launch.workingDirectory = workingDirectory;
    launch.argumentTexts.push_back(program);
    launch.argumentTexts.insert(launch.argumentTexts.end(), arguments.begin(), arguments.end());
    launch.environmentTexts = ProgramEnvironment();
    launch.argv = Pointers(launch.argumentTexts);
    launch.envp = Pointers(launch.environmentTexts);
    launch.highestDescriptor = HighestDescriptor();

    int masterFd = -1;
    int terminalFd = -1;
    winsize window{};
    window.ws_row = PtyProcessRunner::WindowRows;
    window.ws_col = PtyProcessRunner::WindowColumns;
    if (::openpty(&masterFd, &terminalFd, nullptr, nullptr, &window) != 0)
        throw Failure(FailureKind::DeviceUnavailable);
    FileHandle master(masterFd);
    FileHandle terminal(terminalFd);
    ::fcntl(master.Get(), F_SETFD, FD_CLOEXEC);
    ::fcntl(terminal.Get(), F_SETFD, FD_CLOEXEC);

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        FailToStart(errno, program);
    FileHandle errorRead(pipeFds[0]);
    FileHandle errorWrite(pipeFds[1]);

    const pid_t parent = ::getpid();
    pid_t pid = ::fork();
    if (pid < 0)
        FailToStart(errno, program);
    if (pid == 0)
        BecomeProgram(terminal.Get(), errorWrite.Get(), parent, launch);

    // Our copy of the terminal side would keep the end of output from ever showing.
    terminal = FileHandle();
    errorWrite = FileHandle();
    int error = 0;
    ssize_t got;
    do
        got = ::read(errorRead.Get(), &error, sizeof error);
    while (got < 0 && errno == EINTR);
    if (got > 0) {
        ChildProcess(pid).WaitForEnd();
        FailToStart(error, program);
    }
    ::fcntl(master.Get(), F_SETFL, ::fcntl(master.Get(), F_GETFL) | O_NONBLOCK);
    return {pid, std::move(master)};
}

bool WaitReadable(int master, int timeoutMs) {
    pollfd watch{master, POLLIN, 0};
    return ::poll(&watch, 1, timeoutMs) > 0;
}

// Passes on what the program has written so far. False once the terminal has no
// writer left (EIO on the master): the end of output.
bool ReadBurst(int master, ProcessIo& io) {
    char buffer[ChunkSize];
    for (int chunk = 0; chunk < ChunksPerBurst;) {
        ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got > 0) {
            io.output(std::string_view(buffer, static_cast<size_t>(got)));
            ++chunk;
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    return true;
}

// Writes what it can of the typed bytes; the rest waits for the next pass.
void SendTyped(int master, std::string& typed) {
    while (!typed.empty()) {
        ssize_t written = ::write(master, typed.data(), typed.size());
        if (written > 0) {
            typed.erase(0, static_cast<size_t>(written));
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                typed.clear();  // nobody is left to read it
            return;
        }
    }
}

void DrainAfterEnd(int master, ProcessIo& io) {
    auto deadline = std::chrono::steady_clock::now() + DrainLimit;
    while (std::chrono::steady_clock::now() < deadline)
        if (!WaitReadable(master, QuietMs) || !ReadBurst(master, io))
            return;
}

void Exchange(int master, ChildProcess& child, ProcessIo& io) {
    bool outputOpen = true;
    std::string typed;
    for (;;) {
        if (outputOpen) {
            if (WaitReadable(master, OutputWaitMs))
                outputOpen = ReadBurst(master, io);
        } else {
            ::poll(nullptr, 0, OutputWaitMs);
        }
        if (child.HasEnded())
            break;
        typed += io.input(InputWaitMs);
        if (io.endProgram) {
            child.End();
            return;
        }
        if (outputOpen)
            SendTyped(master, typed);
        else
            typed.clear();
    }
    if (outputOpen)
        DrainAfterEnd(master, io);
    child.EndWhatIsLeft();
}

}  // namespace

void PtyProcessRunner::Run(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& workingDirectory, ProcessIo& io) {
    Started started = Start(program, arguments, workingDirectory);
    ChildProcess child(started.pid);
    Exchange(started.master.Get(), child, io);
}

}  // namespace velmo
