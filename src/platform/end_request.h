#pragma once

namespace velmo {

// The ways the program is asked to end from wherever it is. Each unwinds to the
// program's entry, so every channel is written out and closed and every program it
// started is ended before the terminal is given back.

// Ctrl+C typed at a prompt.
struct BreakRequested {};

// A signal that ends the program (SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGINT
// outside a prompt, or the terminal going away), noticed by the terminal at its next
// key or screen or by the check of long work; signal 0 is q or Esc typed while the
// window is too small, which ends the program as "Q" does.
struct EndRequested {
    int signal;
};

}  // namespace velmo
