#pragma once

#include <poll.h>
#include <unistd.h>

#include <optional>

#include "platform/terminal.h"

namespace velmo::bench {

// A terminal whose keyboard is a pipe: a poll is a real poll() system call on the
// pipe's read end, as the terminal in use polls standard input, and it is counted.
// A byte written to the pipe is a key; every wait for a key is answered with Enter
// at once.
class PipeTerminal : public Terminal {
  public:
    PipeTerminal() {
        if (pipe(ends_) != 0)
            ends_[0] = ends_[1] = -1;
    }
    ~PipeTerminal() override {
        close(ends_[0]);
        close(ends_[1]);
    }
    PipeTerminal(const PipeTerminal&) = delete;
    PipeTerminal& operator=(const PipeTerminal&) = delete;

    void Present(const ScreenImage&) override {}
    std::optional<Key> ReadKey(int timeoutMs) override {
        if (timeoutMs != 0)
            return CharacterKey(KeyCode::Enter);
        ++polls;
        pollfd wait{ends_[0], POLLIN, 0};
        if (poll(&wait, 1, 0) <= 0)
            return std::nullopt;
        char byte = 0;
        if (read(ends_[0], &byte, 1) != 1)
            return std::nullopt;
        return CharacterKey(static_cast<uint8_t>(byte));
    }
    void DiscardWaitingKeys() override {}

    // Presses a key: the next poll finds it.
    void Press(char key) {
        if (write(ends_[1], &key, 1) != 1)
            return;
    }

    long polls = 0;

  private:
    int ends_[2] = {-1, -1};
};

}  // namespace velmo::bench
