#pragma once

namespace velmo {

// The signals the terminal acts on: a window resize, and the ones that end the
// program (SIGTERM, SIGHUP, SIGINT, SIGQUIT,
// SIGUSR1, SIGUSR2). Their handlers only note the signal and wake
// a waiting poll through a pipe; the terminal's own loop does the work. Signal
// handlers are process-wide, so one object exists at a time.
class TerminalSignals {
  public:
    TerminalSignals();   // installs the handlers
    ~TerminalSignals();  // puts the earlier handlers back
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // Becomes readable when a signal came; poll it beside the keyboard.
    int WakeDescriptor() const;
    // Empties the wake pipe after a poll saw it.
    void Drain();
    // Whether the window changed size since the last call.
    bool TakeResize();
    // The first signal that asks the program to end, or 0.
    int EndSignal() const;
};

}  // namespace velmo
