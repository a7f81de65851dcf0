/*
 * Starts threads with signals blocked and counts processors from the calling thread's affinity
 * mask.
 */
#include "platform/background_thread.h"

#include <sched.h>
#include <signal.h>

#include <system_error>
#include <utility>

#include "platform/failure.h"

namespace velmo {

std::thread StartBackgroundThread(std::function<void()> work) {
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    // A new thread inherits its creator's mask, so blocking before creation leaves no moment when
    // a signal could reach it.
    pthread_sigmask(SIG_SETMASK, &all, &before);
    std::thread thread;
    try {
        thread = std::thread(std::move(work));
    } catch (const std::system_error& error) {
        // Restored before throwing too, or the caller would stay deaf to signals.
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        // The host has no room for another thread (its limit of processes, or memory).
        throw Failure(FailureKind::OutOfMemory, {}, error.code().value());
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return thread;
}

unsigned UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    // Pinned to 2 of 16 processors, this gives 2.
    const int count = CPU_COUNT(&set);
    return count > 0 ? static_cast<unsigned>(count) : 1;
}

}  // namespace velmo
