#pragma once

#include <cstdint>
#include <string>

#include "app/error_stream.h"

namespace velmo {

class Clock;

// The one-line progress indicator of a long run without a terminal, on standard error
// when that is a terminal: shown once a run has taken half a second, brought up to
// date a few times a second, and erased when the run ends.
class RunProgress {
  public:
    static constexpr double ShowAfterSeconds = 0.5;
    static constexpr double RedrawEverySeconds = 0.1;

    RunProgress(Clock& clock, const ErrorStream& errors, uint64_t bulletinBytes);
    ~RunProgress() { Erase(); }
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // Whether the line is drawn at all: standard error is a terminal.
    bool Draws() const { return errors_.isTerminal; }
    void Update(int setsWritten, uint64_t bytesRead);
    // The same line with a text of the caller's (a download's bytes received).
    void Show(const std::string& text);
    // Leaves the line empty with the cursor at its start; nothing when never shown.
    void Erase();

  private:
    bool DueToDraw() const;
    void Draw(std::string text);

    Clock& clock_;
    const ErrorStream& errors_;
    uint64_t bulletinBytes_;
    double start_;
    double lastDrawn_ = 0;
    size_t shownWidth_ = 0;  // 0: nothing shown
};

// The text of the indicator: "velmo: 1234 sets written, 45% of the bulletin read", or
// without the share when the bulletin's length is not known (0: a pipe).
std::string ProgressText(int setsWritten, uint64_t bytesRead, uint64_t bulletinBytes);

}  // namespace velmo
