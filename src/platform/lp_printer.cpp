#include "platform/lp_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/failure.h"
#include "platform/file_handle.h"

extern char** environ;

namespace velmo {

namespace {

// Started without a shell; the default destination takes the job.
constexpr const char* SpoolerCommand = "lp";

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

// Sends the whole text; false when the spooler stopped reading. A socket rather than a
// pipe, so that a spooler that goes away early raises no SIGPIPE here.
bool SendAll(const FileHandle& socket, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t count = ::send(socket.Get(), text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        done += static_cast<size_t>(count);
    }
    return true;
}

int WaitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            throw Failure(FailureText::DeviceIoError);
    return status;
}

}  // namespace

void LpPrinter::PrintJob(const std::string& text) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw Failure(FailureText::DeviceIoError);
    FileHandle ours(ends[0]);
    FileHandle theirs(ends[1]);

    SpawnActions actions;
    posix_spawn_file_actions_adddup2(actions.Get(), theirs.Get(), STDIN_FILENO);
    posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(actions.Get(), STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* arguments[] = {const_cast<char*>(SpoolerCommand), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, SpoolerCommand, actions.Get(), nullptr, arguments, environ) != 0)
        throw Failure(FailureText::DeviceUnavailable);
    theirs = FileHandle();

    bool sent = SendAll(ours, text);
    ours = FileHandle();  // the end of the job
    int status = WaitFor(child);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Failure(FailureText::DeviceUnavailable);
    if (!sent)
        throw Failure(FailureText::DeviceIoError);
}

}  // namespace velmo
