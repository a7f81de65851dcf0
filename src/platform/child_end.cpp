/*
 * Ends a started program and its process group: SIGTERM, a check every 10 ms until the grace time
 * is over, then SIGKILL. EndChildGroup works on a child not yet reaped and reaps it.
 * EndGroupLeftBehind has no child to wait for, so it probes the group with signal 0.
 */
#include "platform/child_end.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>

namespace velmo {

namespace {
constexpr int PollMs = 10;
}  // namespace

bool ChildHasEnded(pid_t pid) {
    int status = 0;
    pid_t result;
    do
        result = ::waitpid(pid, &status, WNOHANG);
    while (result < 0 && errno == EINTR);
    // waitpid answers 0 while the child still runs, so that counts as not ended.
    return result == pid || (result < 0 && errno == ECHILD);
}

void EndChildGroup(pid_t pid, std::chrono::milliseconds grace) {
    if (ChildHasEnded(pid)) {
        ::kill(-pid, SIGKILL);  // what it left behind in its group
        return;
    }
    ::kill(-pid, SIGTERM);
    ::kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ChildHasEnded(pid)) {
            ::kill(-pid, SIGKILL);
            return;
        }
        ::poll(nullptr, 0, PollMs);
    }
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    // This wait blocks, but SIGKILL cannot be ignored; a wait broken by a signal is taken up
    // again.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

void EndGroupLeftBehind(pid_t group, std::chrono::milliseconds grace) {
    if (::kill(-group, SIGTERM) != 0)
        return;  // nothing is left
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::kill(-group, 0) != 0 && errno == ESRCH)
            return;
        ::poll(nullptr, 0, PollMs);
    }
    ::kill(-group, SIGKILL);
}

}  // namespace velmo
