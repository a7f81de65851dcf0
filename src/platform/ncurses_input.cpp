// Keys and signals: the keyboard's bytes through the key decoder, the waits on the
// keyboard and the signals' wake pipe, and the check of long work that looks at them
// only when the program has not done so for a while.

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <optional>
#include <string_view>

#include "platform/end_request.h"
#include "platform/key.h"

// Last: it brings curses and terminfo, whose macros have common names.
#include "platform/ncurses_terminal_state.h"

namespace velmo {

namespace {
// Work that has not looked at the terminal for this long is deaf to it: only then
// does the check of long work look at the signals and the keyboard itself, so a
// program that reads keys between its steps keeps acting on them there.
constexpr std::chrono::milliseconds DeafAfter{500};
constexpr std::chrono::milliseconds KeyLookInterval{100};
}  // namespace

void NcursesTerminal::State::HandleSignals() {
    lastContact = SteadyClock::now();
    if (int signal = signals->EndSignal())
        EndOnSignal(signal);
    if (signals->TakeResize()) {
        MeasureWindow();
        RepaintFromCopy();
    }
}

void NcursesTerminal::State::CheckDuringLongWork() {
    if (!started)
        return;
    const SteadyClock::time_point now = SteadyClock::now();
    if (now - lastContact < DeafAfter)
        return;
    if (int signal = signals->EndSignal())
        EndOnSignal(signal);
    if (now - lastKeyLook < KeyLookInterval)
        return;
    lastKeyLook = now;
    WaitForInput(0);
    while (std::optional<Key> key = decoder.Next()) {
        if (*key == CharacterKey(KeyCode::CtrlC)) {
            heldKeys.clear();
            throw BreakRequested{};
        }
        heldKeys.push_back(*key);
    }
}

std::optional<Key> NcursesTerminal::State::NextKey(int timeoutMs) {
    Start();
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    bool looked = false;
    for (;;) {
        HandleSignals();
        if (!heldKeys.empty()) {
            const Key key = heldKeys.front();
            heldKeys.pop_front();
            return key;
        }
        FlushStaleSequence();
        BeepForRefusedCharacters();
        if (std::optional<Key> key = decoder.Next())
            return key;
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - SteadyClock::now());
            wait = static_cast<int>(std::max<int64_t>(left.count(), 0));
        }
        if (decoder.Pending()) {
            const auto escLeft = std::chrono::duration_cast<std::chrono::milliseconds>(
                lastByteAt + EscDelay - SteadyClock::now());
            const int escWait = static_cast<int>(std::max<int64_t>(escLeft.count(), 0)) + 1;
            wait = wait < 0 ? escWait : std::min(wait, escWait);
        }
        if (wait == 0 && looked)
            return std::nullopt;
        WaitForInput(wait);
        looked = true;
    }
}

void NcursesTerminal::State::DiscardKeys() {
    Start();
    tcflush(STDIN_FILENO, TCIFLUSH);
    while (WaitForInput(0)) {
    }
    decoder.Clear();
    heldKeys.clear();
}

bool NcursesTerminal::State::WaitForInput(int timeoutMs) {
    std::array<pollfd, 2> waits = {pollfd{STDIN_FILENO, POLLIN, 0},
                                   pollfd{signals->WakeDescriptor(), POLLIN, 0}};
    const int ready = poll(waits.data(), waits.size(), timeoutMs);
    if (ready <= 0)
        return false;
    if (waits[1].revents != 0)
        signals->Drain();
    if (waits[0].revents & (POLLHUP | POLLERR | POLLNVAL))
        EndOnSignal(SIGHUP);  // the terminal is gone
    if (waits[0].revents & POLLIN)
        ReadWaitingBytes();
    return true;
}

void NcursesTerminal::State::ReadWaitingBytes() {
    std::array<char, 256> bytes;
    const ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
    if (count == 0)
        EndOnSignal(SIGHUP);  // end of input: nobody can type any more
    if (count < 0)
        return;
    decoder.Feed(std::string_view(bytes.data(), static_cast<size_t>(count)));
    lastByteAt = SteadyClock::now();
}

void NcursesTerminal::State::FlushStaleSequence() {
    if (decoder.Pending() && SteadyClock::now() - lastByteAt >= EscDelay)
        decoder.Flush();
}

void NcursesTerminal::State::BeepForRefusedCharacters() {
    if (decoder.TakeRefusedCount() > 0)
        api->ringBell();
}

}  // namespace velmo
