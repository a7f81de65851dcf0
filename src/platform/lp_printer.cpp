#include "platform/lp_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/child_end.h"
#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/file_handle.h"
#include "platform/system_failure.h"
#include "platform/text_rules.h"
#include "platform/utf8_text.h"

extern char** environ;

namespace velmo {

namespace {

// Started without a shell; the default destination takes the job.
constexpr const char* SpoolerCommand = "lp";
constexpr const char* PrinterName = "LPT1:";
// How long one pass of the wait for the spooler sleeps, and how much of what the
// spooler says is kept.
constexpr int WaitPassMs = 20;
constexpr size_t KeptMessageBytes = 4096;

class SpawnActions {
  public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
  public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* Get() { return &attributes_; }

  private:
    posix_spawnattr_t attributes_;
};

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
}

// A file without a name, gone with its last descriptor whatever becomes of the program.
FileHandle UnnamedTemporaryFile() {
    const std::string folder = TemporaryFolder();
    FileHandle file(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (file.IsOpen())
        return file;
    std::string name = folder + "/velmo-print-XXXXXX";
    file = FileHandle(::mkostemp(name.data(), O_CLOEXEC));
    if (!file.IsOpen())
        ThrowSystemFailure(errno, FailureKind::PathNotFound, PrinterName);
    ::unlink(name.c_str());
    return file;
}

// The first line of what the spooler wrote, as one line of the code page.
std::string FirstLine(const std::string& said) {
    size_t start = said.find_first_not_of(BlanksAndLineEnds);
    if (start == std::string::npos)
        return {};
    size_t end = said.find_first_of("\r\n", start);
    std::string line = Utf8ToCodePage(said.substr(start, end - start));
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    return line;
}

// The spooler while it runs; ended with its process group when the program lets go
// of it before it has ended (a signal, Ctrl+C, the time limit).
class Spooler {
  public:
    Spooler(pid_t pid, FileHandle messages, EndCheck& ends)
        : pid_(pid), messages_(std::move(messages)), ends_(ends) {}
    Spooler(const Spooler&) = delete;
    Spooler& operator=(const Spooler&) = delete;
    ~Spooler() {
        if (!ended_)
            EndChildGroup(pid_);
    }

    // Waits for the end, keeping what the spooler says; false when the limit passed.
    bool WaitForEnd(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            pollfd watch{messages_.Get(), POLLIN, 0};
            if (::poll(&watch, 1, WaitPassMs) > 0)
                TakeMessages();
            int status = 0;
            pid_t result = ::waitpid(pid_, &status, WNOHANG);
            if (result == pid_ || (result < 0 && errno == ECHILD)) {
                ended_ = true;
                status_ = result == pid_ ? status : 0;
                TakeMessages();
                return true;
            }
            ends_.Check();
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
        }
    }

    int Status() const { return status_; }
    const std::string& Said() const { return said_; }

  private:
    void TakeMessages() {
        std::array<char, 512> buffer;
        ssize_t got;
        while ((got = ::read(messages_.Get(), buffer.data(), buffer.size())) > 0)
            if (said_.size() < KeptMessageBytes)
                said_.append(buffer.data(), static_cast<size_t>(got));
    }

    pid_t pid_;
    FileHandle messages_;
    EndCheck& ends_;
    bool ended_ = false;
    int status_ = 0;
    std::string said_;
};

class LpJob : public PrintJob {
  public:
    LpJob(EndCheck& ends, std::chrono::milliseconds spoolerLimit)
        : ends_(ends), spoolerLimit_(spoolerLimit), file_(UnnamedTemporaryFile()) {}

    void Add(std::string_view text) override {
        try {
            WriteAll(file_, text);
        } catch (const Failure& failure) {
            throw WithDetail(failure, PrinterName);
        }
    }

    void Finish() override {
        if (::lseek(file_.Get(), 0, SEEK_SET) != 0)
            ThrowSystemFailure(errno, FailureKind::DeviceIoError, PrinterName);
        Spooler spooler = Start();
        file_ = FileHandle();
        if (!spooler.WaitForEnd(spoolerLimit_))
            throw Failure(FailureKind::DeviceTimeout,
                          "lp did not end within " +
                              std::to_string((spoolerLimit_.count() + 999) / 1000) + " s");
        const int status = spooler.Status();
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return;
        std::string said = FirstLine(spooler.Said());
        if (said.empty())
            said = WIFEXITED(status) ? "lp ended with status " + std::to_string(WEXITSTATUS(status))
                                     : "lp ended by signal " + std::to_string(WTERMSIG(status));
        throw Failure(FailureKind::DeviceUnavailable, said);
    }

  private:
    Spooler Start() {
        // Only our end waits for nothing: the spooler's end blocks as any standard
        // error does, so an lp that says much waits for us to read it.
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            ThrowSystemFailure(errno, FailureKind::DeviceIoError, PrinterName);
        FileHandle ours(ends[0]);
        FileHandle theirs(ends[1]);
        if (::fcntl(ours.Get(), F_SETFL, ::fcntl(ours.Get(), F_GETFL) | O_NONBLOCK) != 0)
            ThrowSystemFailure(errno, FailureKind::DeviceIoError, PrinterName);
        SpawnActions actions;
        posix_spawn_file_actions_adddup2(actions.Get(), file_.Get(), STDIN_FILENO);
        posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(actions.Get(), theirs.Get(), STDERR_FILENO);
        SpawnAttributes attributes;
        // A group of its own, so that ending it ends whatever it started.
        posix_spawnattr_setpgroup(attributes.Get(), 0);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGTERM);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGHUP);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGXFSZ);  // ignored here, not in the spooler
        posix_spawnattr_setsigdefault(attributes.Get(), &defaults);
        posix_spawnattr_setflags(attributes.Get(), POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
        char* arguments[] = {const_cast<char*>(SpoolerCommand), nullptr};
        pid_t child = 0;
        int error = ::posix_spawnp(&child, SpoolerCommand, actions.Get(), attributes.Get(),
                                   arguments, environ);
        if (error != 0)
            throw Failure(FailureKind::DeviceUnavailable,
                          std::string(SpoolerCommand) + ": " + std::strerror(error));
        return Spooler(child, std::move(ours), ends_);
    }

    EndCheck& ends_;
    std::chrono::milliseconds spoolerLimit_;
    FileHandle file_;
};

}  // namespace

std::unique_ptr<PrintJob> LpPrinter::StartJob() {
    return std::make_unique<LpJob>(ends_, spoolerLimit_);
}

}  // namespace velmo
