#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <string>

#include "platform/failure.h"

namespace velmo::testing {

// Whether the build keeps freed memory in quarantine and shadows every byte, so
// that resident memory says nothing about the program's own use.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool MemoryIsSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool MemoryIsSanitized = true;
#else
inline constexpr bool MemoryIsSanitized = false;
#endif
#else
inline constexpr bool MemoryIsSanitized = false;
#endif

namespace peak_memory_detail {

// Makes the peak resident size (ru_maxrss) start again from the present size.
inline bool ResetPeak() {
    FILE* file = std::fopen("/proc/self/clear_refs", "w");
    if (file == nullptr)
        return false;
    bool written = std::fputs("5", file) >= 0;
    return std::fclose(file) == 0 && written;
}

inline long PeakKilobytes() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace peak_memory_detail

// How far, in kilobytes, the peak resident size (ru_maxrss) of a copy of this
// process rises while it does the work. The copy first gives its free heap back
// and starts its peak afresh, so neither this process's earlier peaks nor memory
// it freed hide the work's own use. nullopt when the work throws, the copy fails
// or the system cannot start a peak afresh.
inline std::optional<long> PeakGrowthOfWork(const std::function<void()>& work) {
    using namespace peak_memory_detail;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        close(pipeEnds[0]);
        long growth = -1;
        malloc_trim(0);
        if (ResetPeak()) {
            long before = PeakKilobytes();
            try {
                work();
                growth = PeakKilobytes() - before;
            } catch (const std::exception& failure) {
                std::fprintf(stderr, "the measured work failed: %s\n", failure.what());
            }
        }
        bool sent = write(pipeEnds[1], &growth, sizeof growth) == sizeof growth;
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    long growth = -1;
    bool received = read(pipeEnds[0], &growth, sizeof growth) == sizeof growth;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!received || growth < 0)
        return std::nullopt;
    return growth;
}

namespace peak_memory_detail {

// The address space the process has mapped, from /proc/self/statm; 0 when unknown.
inline unsigned long long MappedBytes() {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    return pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE));
}

}  // namespace peak_memory_detail

// What the work ends with when a copy of this process does it with room for only
// `moreBytes` of address space beyond what it has mapped: the message of the Failure
// it throws, "out of memory" when an allocation fails, "no failure" when it ends
// well. So a test of a reader that ought to refuse a huge file cannot take the
// machine's memory when the reader does not. nullopt when the copy cannot be made or
// limited.
inline std::optional<std::string> FailureUnderAddressLimit(const std::function<void()>& work,
                                                           unsigned long long moreBytes) {
    using namespace peak_memory_detail;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        close(pipeEnds[0]);
        std::string outcome = "no failure";
        struct rlimit limit {};
        unsigned long long mapped = MappedBytes();
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(mapped + moreBytes);
        if (mapped == 0 || setrlimit(RLIMIT_AS, &limit) != 0) {
            outcome = "";
        } else {
            try {
                work();
            } catch (const Failure& failure) {
                outcome = failure.what();
            } catch (const std::bad_alloc&) {
                outcome = "out of memory";
            } catch (const std::exception& other) {
                outcome = std::string("other: ") + other.what();
            }
        }
        bool sent = write(pipeEnds[1], outcome.data(), outcome.size()) ==
                    static_cast<ssize_t>(outcome.size());
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string outcome;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        outcome.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || outcome.empty())
        return std::nullopt;
    return outcome;
}

}  // namespace velmo::testing
