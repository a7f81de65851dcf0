#include "app/run_progress.h"

#include <algorithm>

#include "platform/clock.h"

namespace velmo {

RunProgress::RunProgress(Clock& clock, const ErrorStream& errors, uint64_t bulletinBytes)
    : clock_(clock),
      errors_(errors),
      bulletinBytes_(bulletinBytes),
      start_(errors.isTerminal ? clock.MonotonicSeconds() : 0) {}

void RunProgress::Update(int setsWritten, uint64_t bytesRead) {
    if (!errors_.isTerminal)
        return;
    double now = clock_.MonotonicSeconds();
    if (now - start_ < ShowAfterSeconds)
        return;
    if (shownWidth_ != 0 && now - lastDrawn_ < RedrawEverySeconds)
        return;
    std::string text = ProgressText(setsWritten, bytesRead, bulletinBytes_);
    // Blanks cover what is left of a longer line drawn before.
    size_t width = text.size();
    text.append(shownWidth_ > width ? shownWidth_ - width : 0, ' ');
    errors_.write("\r" + text);
    shownWidth_ = std::max(shownWidth_, width);
    lastDrawn_ = now;
}

void RunProgress::Erase() {
    if (shownWidth_ == 0)
        return;
    errors_.write("\r" + std::string(shownWidth_, ' ') + "\r");
    shownWidth_ = 0;
}

std::string ProgressText(int setsWritten, uint64_t bytesRead, uint64_t bulletinBytes) {
    uint64_t percent =
        bulletinBytes == 0 ? 100 : std::min<uint64_t>(100, bytesRead * 100 / bulletinBytes);
    return "velmo: " + std::to_string(setsWritten) + (setsWritten == 1 ? " set" : " sets") +
           " written, " + std::to_string(percent) + "% of the bulletin read";
}

}  // namespace velmo
