#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace velmo {

namespace {
// A handler can reach nothing but statics; these are the only ones, and only the
// one TerminalSignals object writes them.
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t endSignal = 0;
int wakePipe[2] = {-1, -1};

// Every signal whose default would end the program with the terminal still raw, and
// that may wait for the terminal's loop, ends it through the terminal instead, which
// gives the terminal back first and unwinds the program.
constexpr std::array<int, 7> NotedSignals = {SIGWINCH, SIGTERM, SIGHUP, SIGINT,
                                             SIGQUIT,  SIGUSR1, SIGUSR2};
std::array<struct sigaction, NotedSignals.size()> notedEarlier{};

// The rest of the signals that end the program by default.
constexpr int ImmediateSignals[] = {SIGALRM,   SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
                                    SIGPWR,    SIGSYS,  SIGIO,   SIGABRT, SIGSEGV,   SIGBUS,
                                    SIGSTKFLT, SIGILL,  SIGFPE,  SIGTRAP};
// Those raised by an instruction of the program's own that faults: it runs again, and
// faults again, when the handler returns.
constexpr int FaultSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};

std::array<struct sigaction, NSIG> immediateEarlier{};
std::array<bool, NSIG> immediateInstalled{};

// The terminal's way back, prepared outside any handler.
volatile sig_atomic_t restoreArmed = 0;
int restoreTerminal = -1;
termios restoreModes{};
std::array<char, TerminalSignals::MostRestoreBytes> restoreBytes{};
size_t restoreLength = 0;

// A stack for the handlers, so that a program ended by running out of its own stack
// still gives the terminal back.
std::vector<char> handlerStack;
stack_t earlierStack{};
bool ownStack = false;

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

bool IsFault(int signal) {
    return std::find(std::begin(FaultSignals), std::end(FaultSignals), signal) !=
           std::end(FaultSignals);
}

// Only calls that are safe in a signal handler: write, tcsetattr, sigaction, raise.
extern "C" void RestoreAndEnd(int signal, siginfo_t* info, void*) {
    const int savedErrno = errno;
    if (restoreArmed != 0) {
        restoreArmed = 0;
        size_t done = 0;
        while (done < restoreLength) {
            const ssize_t count =
                write(restoreTerminal, restoreBytes.data() + done, restoreLength - done);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            done += static_cast<size_t>(count);
        }
        tcsetattr(restoreTerminal, TCSANOW, &restoreModes);
    }
    sigaction(signal, &immediateEarlier[signal], nullptr);
    errno = savedErrno;
    // A fault of the program's own comes again as soon as the handler returns, and
    // meets the earlier action with its own address; a signal that was sent is sent
    // again, to be taken as the handler returns.
    if (info == nullptr || info->si_code <= 0 || !IsFault(signal))
        raise(signal);
}

std::vector<int> ImmediateSignalList() {
    std::vector<int> signals(std::begin(ImmediateSignals), std::end(ImmediateSignals));
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        signals.push_back(signal);
    return signals;
}

void UseHandlerStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0)
        return;  // one is there already (the sanitizers bring their own)
    constexpr size_t StackBytes = 64 * 1024;
    handlerStack.resize(StackBytes);
    stack_t stack{};
    stack.ss_sp = handlerStack.data();
    stack.ss_size = handlerStack.size();
    ownStack = sigaltstack(&stack, &earlierStack) == 0;
}

void InstallImmediateHandlers() {
    UseHandlerStack();
    struct sigaction action {};
    action.sa_sigaction = RestoreAndEnd;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (int signal : ImmediateSignalList()) {
        struct sigaction earlier {};
        if (sigaction(signal, nullptr, &earlier) != 0 || earlier.sa_handler == SIG_IGN)
            continue;
        immediateEarlier[signal] = earlier;
        immediateInstalled[signal] = sigaction(signal, &action, nullptr) == 0;
    }
}

void RemoveImmediateHandlers() {
    restoreArmed = 0;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (immediateInstalled[signal])
            sigaction(signal, &immediateEarlier[signal], nullptr);
        immediateInstalled[signal] = false;
    }
    if (ownStack)
        sigaltstack(&earlierStack, nullptr);
    ownStack = false;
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
    for (size_t i = 0; i < NotedSignals.size(); ++i)
        sigaction(NotedSignals[i], &action, &notedEarlier[i]);
    InstallImmediateHandlers();
}

TerminalSignals::~TerminalSignals() {
    RemoveImmediateHandlers();
    for (size_t i = 0; i < NotedSignals.size(); ++i)
        sigaction(NotedSignals[i], &notedEarlier[i], nullptr);
    close(wakePipe[0]);
    close(wakePipe[1]);
    wakePipe[0] = wakePipe[1] = -1;
}

void TerminalSignals::ArmTerminalRestore(int terminal, const termios& shellModes,
                                         std::string_view bytes) {
    restoreArmed = 0;
    restoreTerminal = terminal;
    restoreModes = shellModes;
    restoreLength = std::min(bytes.size(), restoreBytes.size());
    std::memcpy(restoreBytes.data(), bytes.data(), restoreLength);
    restoreArmed = 1;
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
