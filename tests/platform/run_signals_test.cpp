#include "platform/run_signals.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <thread>

#include "platform/end_check.h"
#include "platform/end_request.h"
#include "platform/file_access.h"
#include "platform/file_handle.h"

namespace velmo {
namespace {

std::optional<int> EndHeard(EndCheck& ends) {
    try {
        ends.Check();
    } catch (const EndRequested& end) {
        return end.signal;
    }
    return std::nullopt;
}

// Sets a signal to its default for a scope: a signal ignored when the tests start (as
// SIGHUP under nohup) is left ignored by the runs, which this test is not about.
class DefaultDisposition {
  public:
    explicit DefaultDisposition(int signal) : signal_(signal) {
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigaction(signal_, &standard, &before_);
    }
    ~DefaultDisposition() { sigaction(signal_, &before_, nullptr); }
    DefaultDisposition(const DefaultDisposition&) = delete;
    DefaultDisposition& operator=(const DefaultDisposition&) = delete;

  private:
    int signal_;
    struct sigaction before_ {};
};

TEST(RunSignalsTest, AnEndingSignalIsHeardAtTheNextCheck) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const DefaultDisposition standard(signal);
        RunSignals signals;
        const RunSignals::Listening listening(signals);
        EXPECT_EQ(EndHeard(signals), std::nullopt);
        std::raise(signal);
        EXPECT_EQ(signals.EndSignal(), signal);
        EXPECT_EQ(EndHeard(signals), signal);
    }
    // The signal of a run before is not heard by the next one, nor by a check that
    // does not listen.
    RunSignals next;
    EXPECT_EQ(EndHeard(next), std::nullopt);
    {
        const RunSignals::Listening listening(next);
        EXPECT_EQ(EndHeard(next), std::nullopt);
        std::raise(SIGTERM);
        EXPECT_EQ(EndHeard(next), SIGTERM);
    }
    EXPECT_EQ(EndHeard(next), std::nullopt);
}

TEST(RunSignalsTest, TheEarlierHandlersComeBackAndIgnoredSignalsStayIgnored) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    sigaction(SIGHUP, &ignore, &before);
    {
        RunSignals signals;
        const RunSignals::Listening listening(signals);
        std::raise(SIGHUP);
        EXPECT_EQ(EndHeard(signals), std::nullopt) << "a signal ignored by the caller was heard";
        struct sigaction fileSize {};
        sigaction(SIGXFSZ, nullptr, &fileSize);
        EXPECT_EQ(fileSize.sa_handler, SIG_IGN);
    }
    struct sigaction now {};
    sigaction(SIGHUP, &before, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST(RunSignalsTest, AReadWaitingOnAnEmptyPipeEndsWithTheSignal) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    FileHandle reading(ends[0]);
    FileHandle writing(ends[1]);  // kept open: the read would wait for ever
    RunSignals signals;
    const RunSignals::Listening listening(signals);
    const pthread_t reader = ::pthread_self();
    std::thread later([reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::pthread_kill(reader, SIGTERM);
    });
    char byte;
    std::optional<int> heard;
    try {
        ReadSome(reading, &byte, 1, signals);
    } catch (const EndRequested& end) {
        heard = end.signal;
    }
    later.join();
    EXPECT_EQ(heard, SIGTERM);
}

}  // namespace
}  // namespace velmo
