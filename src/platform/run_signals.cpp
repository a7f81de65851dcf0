#include "platform/run_signals.h"

#include "platform/end_request.h"

namespace velmo {

namespace {

// A handler can reach nothing but statics: this one flag is all it writes.
volatile sig_atomic_t endSignal = 0;

extern "C" void NoteEndSignal(int signal) {
    if (endSignal == 0)
        endSignal = signal;
}

}  // namespace

RunSignals::Listening::Listening(RunSignals& signals) : signals_(signals) {
    endSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a wait on a pipe ends with EINTR
    for (size_t i = 0; i < EndingSignals.size(); ++i) {
        sigaction(EndingSignals[i], &action, &earlierEnding_[i]);
        // A signal ignored by whoever started the run (nohup, a background job of a
        // script) stays ignored.
        if (earlierEnding_[i].sa_handler == SIG_IGN)
            sigaction(EndingSignals[i], &earlierEnding_[i], nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &earlierFileSize_);
    signals_.listening_ = true;
}

RunSignals::Listening::~Listening() {
    signals_.listening_ = false;
    for (size_t i = 0; i < EndingSignals.size(); ++i)
        sigaction(EndingSignals[i], &earlierEnding_[i], nullptr);
    sigaction(SIGXFSZ, &earlierFileSize_, nullptr);
}

void RunSignals::Check() {
    if (int signal = EndSignal())
        throw EndRequested{signal};
}

int RunSignals::EndSignal() const {
    return listening_ ? endSignal : 0;
}

}  // namespace velmo
