#pragma once

#include <optional>

#include "platform/key.h"

namespace velmo {

class Screen;

// The host's terminal: shows the screen model and delivers keys.
class Terminal {
  public:
    virtual ~Terminal() = default;
    // Shows the model as it stands, with the cursor at the model's cursor, and
    // sounds the bells rung since the last call.
    virtual void Present(const Screen& screen) = 0;
    // The next key; waits at most timeoutMs milliseconds (-1: as long as it takes,
    // 0: only looks).
    virtual std::optional<Key> ReadKey(int timeoutMs) = 0;
    // Throws away every key already typed and not yet read.
    virtual void DiscardWaitingKeys() = 0;
};

}  // namespace velmo
