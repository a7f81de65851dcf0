#pragma once

namespace velmo {

// Long work that reads no keys (a very long line of a file, the wait for the print
// spooler or for a pipe, a download) asks now and then whether the program has been
// asked to end; Check then throws EndRequested or BreakRequested. In the menus the
// terminal answers, which owns the signals and the keyboard and makes no system call
// unless the program has not looked at the keyboard for a while, so asking once a
// block costs next to nothing; in the command runs RunSignals answers. Host holds the
// one that answers.
//
// What the signal handlers note (run_signals.cpp, terminal_signals.cpp) is the only
// state the program keeps for the whole process: a handler can reach nothing else.
class EndCheck {
  public:
    virtual ~EndCheck() = default;
    virtual void Check() = 0;
};

// Where nothing can ask the program to end (tests, fuzz targets).
class NoEndCheck final : public EndCheck {
  public:
    void Check() override {}
};

}  // namespace velmo
