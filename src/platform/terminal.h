#pragma once

#include <optional>

#include "platform/key.h"
#include "platform/screen_image.h"

namespace velmo {

// The host's terminal: shows the screen model and delivers keys.
class Terminal {
  public:
    virtual ~Terminal() = default;
    // Shows the screen as it stands, with the cursor at its cursor, and sounds the
    // bells rung since the last call.
    virtual void Present(const ScreenImage& screen) = 0;
    // The next key; waits at most timeoutMs milliseconds (-1: as long as it takes,
    // 0: only looks).
    virtual std::optional<Key> ReadKey(int timeoutMs) = 0;
    // Throws away every key already typed and not yet read.
    virtual void DiscardWaitingKeys() = 0;
    // Whether a key is already known to be waiting, without asking the system: a
    // key typed ahead that the terminal has read but not yet delivered.
    virtual bool KeyWaiting() { return false; }
};

}  // namespace velmo
