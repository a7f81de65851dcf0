/*
 * Ends a forked child through EndProcess and looks at what is left of it: the text that reaches a
 * pipe and the exit status. EndChild does the fork and gathers both for the test to compare.
 */
#include "platform/process_end.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace velmo {
namespace {

// A child whose standard output is a pipe, fully buffered: what it printed but never
// flushed and the status it ended with.
struct Ended {
    std::string printed;
    int status = -1;
};

Ended EndChild(int status) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    // Output still buffered here would be copied into the child by the fork and could be written
    // twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        static char buffer[4096];
        // The 18 characters stay in this buffer, so the pipe gets them only if EndProcess flushes.
        std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
        std::fputs("kept in the buffer", stdout);
        EndProcess(status);
    }
    ::close(pipeEnds[1]);
    Ended ended;
    char block[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], block, sizeof block)) > 0;)
        ended.printed.append(block, static_cast<size_t>(got));
    ::close(pipeEnds[0]);
    int wait = 0;
    // A child ended by a signal leaves the status at -1, which matches no expected value.
    if (::waitpid(child, &wait, 0) == child && WIFEXITED(wait))
        ended.status = WEXITSTATUS(wait);
    return ended;
}

TEST(ProcessEndTest, EndsWithTheStatusOnceTheStreamsAreFlushed) {
    for (const int status : {0, 3, 141}) {
        const Ended ended = EndChild(status);
        EXPECT_EQ(ended.status, status);
        EXPECT_EQ(ended.printed, "kept in the buffer") << "status " << status;
    }
}

}  // namespace
}  // namespace velmo
