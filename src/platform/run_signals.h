#pragma once

#include <array>
#include <csignal>

#include "platform/end_check.h"

namespace velmo {

// The end check of a run without a terminal. While it listens, the signals that end
// such a run (SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2; those ignored when the
// program started stay ignored) are only noted, the first one kept, and the run's long
// work hears it at its next check (Check throws EndRequested), so the run is unwound and
// its files dealt with before the program ends. The handlers do not restart system calls,
// so a read that waits on a pipe is broken off at once. SIGXFSZ is ignored, so that a
// write past the file-size limit fails as a full disk does instead of ending the program
// mid-line. Before and after it listens, Check hears nothing.
class RunSignals : public EndCheck {
  public:
    RunSignals() = default;
    RunSignals(const RunSignals&) = delete;
    RunSignals& operator=(const RunSignals&) = delete;

    void Check() override;
    // The first signal noted while listening, or 0.
    int EndSignal() const;

    // Installs the handlers for its lifetime and puts the earlier ones back after.
    // Signal handlers are process-wide, so one exists at a time.
    class Listening {
      public:
        explicit Listening(RunSignals& signals);
        ~Listening();
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;

      private:
        static constexpr std::array<int, 6> EndingSignals = {SIGTERM, SIGINT,  SIGHUP,
                                                             SIGQUIT, SIGUSR1, SIGUSR2};
        RunSignals& signals_;
        std::array<struct sigaction, EndingSignals.size()> earlierEnding_{};
        struct sigaction earlierFileSize_ {};
    };

  private:
    bool listening_ = false;
};

}  // namespace velmo
