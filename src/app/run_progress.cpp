/*
 * Keeps one progress line on a terminal, redrawn in place after a carriage return. Update and Show
 * draw only when DueToDraw allows it, and Erase blanks the line. The width drawn so far ties them
 * together: zero means no line is showing.
 */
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
    if (DueToDraw())
        Draw(ProgressText(setsWritten, bytesRead, bulletinBytes_));
}

void RunProgress::Show(const std::string& text) {
    if (DueToDraw())
        Draw(text);
}

bool RunProgress::DueToDraw() const {
    if (!errors_.isTerminal)
        return false;
    const double now = clock_.MonotonicSeconds();
    if (now - start_ < ShowAfterSeconds)
        return false;
    // After Erase the width is zero, so the next call draws at once without waiting out the
    // interval.
    return shownWidth_ == 0 || now - lastDrawn_ >= RedrawEverySeconds;
}

void RunProgress::Draw(std::string text) {
    // Blanks cover what is left of a longer line drawn before.
    size_t width = text.size();
    // After 30 columns, a text of 25 gets 5 blanks; the width kept stays 30, so Erase still covers
    // everything.
    text.append(shownWidth_ > width ? shownWidth_ - width : 0, ' ');
    errors_.write("\r" + text);
    shownWidth_ = std::max(shownWidth_, width);
    lastDrawn_ = clock_.MonotonicSeconds();
}

void RunProgress::Erase() {
    if (shownWidth_ == 0)
        return;
    errors_.write("\r" + std::string(shownWidth_, ' ') + "\r");
    shownWidth_ = 0;
}

std::string ProgressText(int setsWritten, uint64_t bytesRead, uint64_t bulletinBytes) {
    std::string text = "velmo: " + std::to_string(setsWritten) +
                       (setsWritten == 1 ? " set" : " sets") + " written";
    // A pipe's length is not known before its end.
    if (bulletinBytes == 0)
        return text;
    // Multiplying first keeps the fraction: 1 of 3 bytes gives 33, not 0. The cap holds when more
    // bytes are read than the size given.
    const uint64_t percent = std::min<uint64_t>(100, bytesRead * 100 / bulletinBytes);
    return text + ", " + std::to_string(percent) + "% of the bulletin read";
}

}  // namespace velmo
