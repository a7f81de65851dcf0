#pragma once

#include <termios.h>

#include <string_view>

namespace velmo {

// The signals the terminal acts on while it is the program's: a window resize, and
// the ones that end the program (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2).
// Their handlers only note the signal and wake a waiting poll through a pipe; the
// terminal's own loop does the work.
//
// Every other signal whose default ends the program (SIGALRM, SIGPIPE, SIGXCPU,
// SIGXFSZ unless ignored, SIGVTALRM, SIGPROF, SIGPWR, SIGSYS, SIGSTKFLT, SIGIO, the
// real-time signals, and the crashes: SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGTRAP) cannot wait for the loop: its handler gives the terminal back with plain
// system calls only (the shell's modes and a few prepared bytes) and lets the signal
// take its earlier course, so the program still ends by it. A signal the program was
// started with ignored stays ignored.
//
// Signal handlers are process-wide, so one object exists at a time.
class TerminalSignals {
  public:
    TerminalSignals();   // installs the handlers
    ~TerminalSignals();  // puts the earlier handlers back
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // What gives the terminal back on a signal that ends the program at once: the
    // modes to set on the terminal's descriptor and the bytes to write to it (at most
    // MostRestoreBytes; more are cut). Until this is called such a signal only ends
    // the program.
    static constexpr size_t MostRestoreBytes = 512;
    void ArmTerminalRestore(int terminal, const termios& shellModes, std::string_view bytes);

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
