#include "platform/run_signals.h"

#include <array>
#include <csignal>

#include "platform/end_check.h"
#include "platform/end_request.h"

namespace velmo {

namespace {

// A handler can reach nothing but statics; only the one RunSignals object uses them.
volatile sig_atomic_t endSignal = 0;

constexpr std::array<int, 6> EndingSignals = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2};
std::array<struct sigaction, EndingSignals.size()> earlierEnding{};
struct sigaction earlierFileSize {};

extern "C" void NoteEndSignal(int signal) {
    if (endSignal == 0)
        endSignal = signal;
}

void ThrowWhenEnded() {
    if (endSignal != 0)
        throw EndRequested{endSignal};
}

}  // namespace

RunSignals::RunSignals() {
    endSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a wait on a pipe ends with EINTR
    for (size_t i = 0; i < EndingSignals.size(); ++i) {
        sigaction(EndingSignals[i], &action, &earlierEnding[i]);
        // A signal ignored by whoever started the run (nohup, a background job of a
        // script) stays ignored.
        if (earlierEnding[i].sa_handler == SIG_IGN)
            sigaction(EndingSignals[i], &earlierEnding[i], nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &earlierFileSize);
    SetEndRequestCheck(ThrowWhenEnded);
}

RunSignals::~RunSignals() {
    SetEndRequestCheck(nullptr);
    for (size_t i = 0; i < EndingSignals.size(); ++i)
        sigaction(EndingSignals[i], &earlierEnding[i], nullptr);
    sigaction(SIGXFSZ, &earlierFileSize, nullptr);
}

int RunSignals::EndSignal() {
    return endSignal;
}

}  // namespace velmo
