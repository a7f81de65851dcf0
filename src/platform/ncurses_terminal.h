#pragma once

#include <memory>
#include <optional>

#include "platform/end_check.h"
#include "platform/terminal.h"

namespace velmo {

// The real terminal, driven through ncursesw. Nothing is sent to the terminal until
// the first Present or ReadKey, so a program that ends before it shows anything
// leaves the terminal untouched. It also answers the end check of the program's long
// work, as it owns the signals and the keyboard.
class NcursesTerminal : public Terminal, public EndCheck {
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

    // Only after the program has not asked for a key or shown a screen for a while
    // does this look at the signals and the keyboard itself: a signal that ends the
    // program throws EndRequested, Ctrl+C BreakRequested, and other keys are kept for
    // ReadKey. Before the terminal is first used it hears nothing.
    void Check() override;

    // Gives the terminal back as the shell had it (modes, colours, cursor). The last
    // screen stays visible, and the shell's prompt comes at column 1 of a clean row
    // below the text the program wrote last. Calling it again does nothing.
    void Restore();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace velmo
