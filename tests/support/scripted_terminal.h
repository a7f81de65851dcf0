#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/terminal.h"
#include "screen/screen.h"
#include "support/stand_ins.h"

namespace velmo::testing {

// Thrown when the program waits for a key and the script has none left, so a
// test that forgets a key fails instead of hanging.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted()
        : std::runtime_error("the program waited for a key the script does not have") {}
};

// Which reads find a scripted key. A key typed ahead is there for every read; a key
// typed as an answer reaches only a read that waits for it, as a user answers a
// pause, and the polls for a stop key before it find nothing.
enum class Seen { ByEveryRead, ByWaitsOnly };

// The terminal of the tests: it delivers scripted keys and keeps the screens a test
// looks at (the screen at each wait for a key; every screen shown, when asked for).
class ScriptedTerminal : public Terminal {
  public:
    // Queues the characters of a text as keys; "\r" is Enter.
    ScriptedTerminal& Type(std::string_view text, Seen seen = Seen::ByEveryRead) {
        for (char c : text)
            keys_.push_back({CharacterKey(static_cast<uint8_t>(c)), seen});
        return *this;
    }
    // Queues a text followed by Enter.
    ScriptedTerminal& Answer(std::string_view text, Seen seen = Seen::ByEveryRead) {
        return Type(text, seen).Type("\r", seen);
    }
    ScriptedTerminal& Press(Key key, Seen seen = Seen::ByEveryRead) {
        keys_.push_back({key, seen});
        return *this;
    }
    // Keys typed only once the program has thrown away the keys already waiting.
    ScriptedTerminal& TypeAfterDiscard(std::string_view text) {
        for (char c : text)
            afterDiscard_.push_back({CharacterKey(static_cast<uint8_t>(c)), Seen::ByEveryRead});
        return *this;
    }
    // A key pressed while the program polls: the poll after `polls` polls that found
    // nothing finds it; a wait never does.
    ScriptedTerminal& PressAfterPolls(Key key, int polls) {
        polledKey_ = key;
        pollsBeforeKey_ = polls;
        return *this;
    }
    // A stop key the terminal already holds when the run starts (typed ahead while
    // the menu was answered): the run's next ask finds it.
    ScriptedTerminal& TypeAhead(Key key) {
        PressAfterPolls(key, 0);
        heldAhead_ = true;
        return *this;
    }
    // A key pressed once the clock's monotonic time reaches `seconds`: the terminal
    // learns of it only when it polls, as of a key on the keyboard.
    ScriptedTerminal& PressAt(Key key, const FixedClock& clock, double seconds) {
        polledKey_ = key;
        pollsBeforeKey_ = 0;
        clock_ = &clock;
        pressedAt = seconds;
        return *this;
    }

    // The screen model behind the images shown, so that the terminal can keep whole
    // screens (colours and scrolling region included); without it none are kept.
    void Watch(const Screen& screen) { watched_ = &screen; }

    void Present(const ScreenImage&) override {
        shown_ = watched_;
        if (keepEveryScreen && shown_ != nullptr)
            shown.push_back(*shown_);
    }
    std::optional<Key> ReadKey(int timeoutMs) override {
        if (timeoutMs == 0)
            return Poll();
        if (keepWaitScreens && shown_ != nullptr)
            waits.push_back(*shown_);
        if (keys_.empty())
            throw ScriptExhausted();
        Key key = keys_.front().key;
        keys_.pop_front();
        return key;
    }
    // A key typed ahead is already held by the terminal.
    bool KeyWaiting() override {
        return (!keys_.empty() && keys_.front().seen == Seen::ByEveryRead) ||
               (polledKey_ && heldAhead_);
    }
    void DiscardWaitingKeys() override {
        discarded_ += keys_.size();
        keys_ = std::move(afterDiscard_);
        afterDiscard_.clear();
    }

    size_t KeysLeft() const { return keys_.size(); }
    size_t DiscardedKeys() const { return discarded_; }
    bool PolledKeyTaken() const { return !polledKey_; }

    // waits[i]: the screen as it stood when the program waited for its i-th key.
    bool keepWaitScreens = true;
    std::vector<Screen> waits;
    // Every screen shown, in order, when asked for.
    bool keepEveryScreen = false;
    std::vector<Screen> shown;
    // The screen as it stood at the poll that found the key of PressAfterPolls or
    // PressAt, and for PressAt when the key was pressed and when a poll took it.
    std::optional<Screen> atPolledKey;
    double pressedAt = 0;
    double takenAt = 0;

  private:
    struct ScriptedKey {
        Key key;
        Seen seen;
    };

    std::optional<Key> Poll() {
        if (polledKey_) {
            if (clock_ != nullptr && clock_->seconds < pressedAt)
                return std::nullopt;
            if (clock_ == nullptr && pollsBeforeKey_-- > 0)
                return std::nullopt;
            if (clock_ != nullptr)
                takenAt = clock_->seconds;
            if (shown_ != nullptr)
                atPolledKey = *shown_;
            Key key = *polledKey_;
            polledKey_.reset();
            heldAhead_ = false;
            return key;
        }
        if (keys_.empty() || keys_.front().seen == Seen::ByWaitsOnly)
            return std::nullopt;
        Key key = keys_.front().key;
        keys_.pop_front();
        return key;
    }

    std::deque<ScriptedKey> keys_;
    std::deque<ScriptedKey> afterDiscard_;
    std::optional<Key> polledKey_;
    int pollsBeforeKey_ = 0;
    const FixedClock* clock_ = nullptr;
    bool heldAhead_ = false;
    size_t discarded_ = 0;
    const Screen* watched_ = nullptr;
    const Screen* shown_ = nullptr;
};

}  // namespace velmo::testing
