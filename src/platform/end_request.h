#pragma once

namespace velmo {

// The ways the program is asked to end from wherever it is. Each unwinds to the
// program's entry, so every channel is written out and closed and every program it
// started is ended before the terminal is given back.

// Ctrl+C typed at a prompt.
struct BreakRequested {};

// A signal that ends the program (SIGTERM, SIGHUP, SIGINT outside a prompt, or the
// terminal going away), noticed by the terminal at its next key or screen.
struct EndRequested {
    int signal;
};

}  // namespace velmo
