#pragma once

#include <optional>

#include "platform/failure.h"
#include "platform/terminal.h"

namespace velmo {

// The terminal of a run without one: the screen goes nowhere, a look for a key finds
// none, and a wait for one is a failure, since nobody could ever answer it.
class SilentTerminal : public Terminal {
  public:
    static constexpr const char* WaitText = "A key was waited for without a terminal";

    void Present(const ScreenImage&) override {}
    std::optional<Key> ReadKey(int timeoutMs) override {
        if (timeoutMs == 0)
            return std::nullopt;
        throw Failure::Worded(FailureKind::NoTerminal, WaitText);
    }
    void DiscardWaitingKeys() override {}
};

}  // namespace velmo
