/*
 * Runs a bulletin download inside a scrolling window and reports its progress and result there.
 * The fetch calls back into this code while it runs, to redraw the byte count and to ask for a
 * key. Failures come back as an outcome line, so they take the same closing steps as a success.
 */
#include "utilities/download_window.h"

#include "console/program.h"
#include "screen/screen_conventions.h"
#include "utilities/fetch_bulletin.h"

namespace velmo {

namespace {

constexpr int WindowTop = 3;
constexpr int WindowBottom = 24;

}  // namespace

std::string BytesReceivedText(uint64_t received) {
    return std::to_string(received) + " bytes received";
}

void DownloadBulletin(Program& program, const std::string& url) {
    Screen& screen = program.console.screen;
    screen.SetScrollRegion(WindowTop, WindowBottom);
    SetColors(screen, UnpackColors);
    screen.ClearRegion();
    screen.EndLine();
    screen.WriteText(url);
    screen.EndLine();

    // The count only grows, so each update covers the one before.
    const int progressRow = screen.CursorRow();
    // Show is needed here because FetchBulletin does not return until the transfer has ended.
    auto showProgress = [&](uint64_t received) {
        screen.PlaceCursor(progressRow, 1);
        screen.WriteText(BytesReceivedText(received));
        program.console.Show();
    };
    showProgress(0);
    FetchWatch watch{showProgress, [&] { return program.console.TakeWaitingKey().has_value(); }};
    const std::string bulletin = program.settings.ConfiguredBulletinPath();
    const FetchOutcome outcome = FetchBulletin(program, {url, bulletin, std::nullopt}, watch);

    // Ending the line from the progress row puts the outcome below the last count instead of over
    // it.
    screen.PlaceCursor(progressRow, 1);
    screen.EndLine();
    screen.WriteText(outcome.line);
    screen.EndLine();
    screen.SetScrollRegion();
}

}  // namespace velmo
