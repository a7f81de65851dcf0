#pragma once

namespace velmo {

// The signals that end a run without a terminal (SIGTERM, SIGINT, SIGHUP, SIGQUIT,
// SIGUSR1, SIGUSR2; those ignored when the program started stay ignored): their handlers only note
// the first one, and the run's long work hears it at its next check (CheckEndRequested throws
// EndRequested), so the run is unwound and its files dealt with before the program ends. The
// handlers do not restart system calls, so a read that waits on a pipe is broken off at once.
// SIGXFSZ is ignored, so that a write past the file-size limit fails as a full disk
// does instead of ending the program mid-line. Signal handlers are process-wide, so
// one object exists at a time.
class RunSignals {
  public:
    RunSignals();   // installs the handlers and the end check
    ~RunSignals();  // puts back the earlier handlers and no check
    RunSignals(const RunSignals&) = delete;
    RunSignals& operator=(const RunSignals&) = delete;

    // The first signal noted, or 0.
    static int EndSignal();
};

}  // namespace velmo
