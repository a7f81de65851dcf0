#pragma once

#include <memory>
#include <optional>

#include "platform/terminal.h"

namespace velmo {

// The real terminal, driven through ncursesw. Nothing is sent to the terminal until
// the first Present or ReadKey, so a program that ends before it shows anything
// leaves the terminal untouched.
class NcursesTerminal : public Terminal {
  public:
    NcursesTerminal();
    ~NcursesTerminal() override;  // restores the terminal
    NcursesTerminal(const NcursesTerminal&) = delete;
    NcursesTerminal& operator=(const NcursesTerminal&) = delete;

    // Whether standard input and output are both terminals.
    static bool Available();

    void Present(const ScreenImage& screen) override;
    std::optional<Key> ReadKey(int timeoutMs) override;
    bool KeyWaiting() override;
    void DiscardWaitingKeys() override;

    // Gives the terminal back as the shell had it (modes, colours, cursor). The last
    // screen stays visible, and the shell's prompt comes at column 1 of a clean row
    // below the text the program wrote last. Calling it again does nothing.
    void Restore();

  private:
    struct State;
    std::unique_ptr<State> state_;
    // The terminal that answers the check of long work (platform/end_check.h); one
    // exists at a time, as the signal handlers are the process's.
    static State* active_;
    static void CheckActive();
};

}  // namespace velmo
