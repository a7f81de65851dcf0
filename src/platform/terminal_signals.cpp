#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace velmo {

namespace {
// A handler can reach nothing but statics; these are the only ones, and only the
// one TerminalSignals object reads them.
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t endSignal = 0;
int wakePipe[2] = {-1, -1};

// Every signal whose default would end the program with the terminal still raw
// ends it through the terminal instead, which gives the terminal back first.
constexpr std::array<int, 7> HandledSignals = {SIGWINCH, SIGTERM, SIGHUP, SIGINT,
                                               SIGQUIT,  SIGUSR1, SIGUSR2};
std::array<struct sigaction, HandledSignals.size()> earlierActions{};

extern "C" void NoteSignal(int signal) {
    const int savedErrno = errno;
    if (signal == SIGWINCH)
        resized = 1;
    else if (endSignal == 0)
        endSignal = signal;
    const char byte = 1;
    [[maybe_unused]] ssize_t written = write(wakePipe[1], &byte, 1);
    errno = savedErrno;
}
}  // namespace

TerminalSignals::TerminalSignals() {
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the signal pipe");
    resized = 0;
    endSignal = 0;
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // Restarting keeps slow reads elsewhere in the program free of EINTR; the
    // terminal's own waits wake through the pipe.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < HandledSignals.size(); ++i)
        sigaction(HandledSignals[i], &action, &earlierActions[i]);
}

TerminalSignals::~TerminalSignals() {
    for (size_t i = 0; i < HandledSignals.size(); ++i)
        sigaction(HandledSignals[i], &earlierActions[i], nullptr);
    close(wakePipe[0]);
    close(wakePipe[1]);
    wakePipe[0] = wakePipe[1] = -1;
}

int TerminalSignals::WakeDescriptor() const {
    return wakePipe[0];
}

void TerminalSignals::Drain() {
    std::array<char, 64> bytes;
    while (read(wakePipe[0], bytes.data(), bytes.size()) > 0) {
    }
}

bool TerminalSignals::TakeResize() {
    if (resized == 0)
        return false;
    resized = 0;
    return true;
}

int TerminalSignals::EndSignal() const {
    return endSignal;
}

}  // namespace velmo
