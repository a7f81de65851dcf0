// The window's size: taken over into curses on a resize, and while it is smaller than
// 80 by 25 the request for a larger window, with only the keys that end the program
// heard.

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/end_request.h"
#include "platform/key.h"
#include "platform/screen_image.h"
#include "platform/size_request.h"

// Last: it brings curses and terminfo, whose macros have common names.
#include "platform/ncurses_terminal_state.h"

namespace velmo {

namespace {
// How often a too small window is measured again, in case a resize signal is lost.
constexpr int SizeCheckMs = 250;

// xterm's request to make the window 25 rows by 80 columns.
constexpr const char* ResizeRequest = "\x1b[8;25;80t";
}  // namespace

// Takes the window's present size over into curses; true when it is too small.
bool NcursesTerminal::State::Resize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        (size.ws_row != *api->lineCount || size.ws_col != *api->columnCount))
        api->resizeTerm(size.ws_row, size.ws_col);
    return *api->lineCount < ScreenRows || *api->columnCount < ScreenColumns;
}

void NcursesTerminal::State::MeasureWindow() {
    const bool tooSmall = Resize();
    ArmSignalRestore();  // for the window's present size
    if (tooSmall) {
        WaitUntilLargeEnough();
        ArmSignalRestore();
    }
}

void NcursesTerminal::State::WaitUntilLargeEnough() {
    if (!sizeRequestSent) {
        api->put(ResizeRequest);
        sizeRequestSent = true;
    }
    heldKeys.clear();
    do {
        WINDOW* window = *api->standardWindow;
        const int columnTotal = *api->columnCount;
        api->windowAttributesSet(window, A_NORMAL);
        api->windowErase(window);
        const std::vector<std::string> request = SizeRequestLines(*api->lineCount, columnTotal);
        for (size_t row = 0; row < request.size(); ++row)
            if (api->windowMove(window, static_cast<int>(row), 0) != ERR)
                api->windowAddText(window, request[row].c_str(), columnTotal);
        api->windowRefresh(window);
        const int wait = decoder.Pending() ? static_cast<int>(EscDelay.count()) + 1 : SizeCheckMs;
        WaitForInput(wait);
        if (int signal = signals->EndSignal())
            EndOnSignal(signal);
        EndOnKeysWhileTooSmall();
        signals->TakeResize();
    } while (Resize());
    decoder.Clear();
    sizeRequestSent = false;
}

// While the window is too small nothing can be typed for the program: Ctrl+C, q and
// Esc end it at once, any other key is dropped.
void NcursesTerminal::State::EndOnKeysWhileTooSmall() {
    FlushStaleSequence();
    while (std::optional<Key> key = decoder.Next()) {
        if (*key == CharacterKey(KeyCode::CtrlC))
            EndOnSignal(SIGINT);
        if (*key == CharacterKey('q') || *key == CharacterKey('Q') ||
            *key == CharacterKey(KeyCode::Esc))
            throw EndRequested{0};
    }
}

}  // namespace velmo
