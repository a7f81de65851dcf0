#pragma once

#include <deque>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "console/screen.h"
#include "platform/terminal.h"

namespace velmo::testing {

// Thrown when the program waits for a key and the script has none left, so a
// test that forgets a key fails instead of hanging.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted()
        : std::runtime_error("the program waited for a key the script does not have") {}
};

// A terminal that delivers scripted keys and records what it was asked to show.
class ScriptedTerminal : public Terminal {
  public:
    // Queues the characters of a text as keys; "\r" is Enter.
    ScriptedTerminal& Type(std::string_view text) {
        for (char c : text)
            keys_.push_back(CharacterKey(static_cast<uint8_t>(c)));
        return *this;
    }
    // Queues a text followed by Enter.
    ScriptedTerminal& Answer(std::string_view text) { return Type(text).Type("\r"); }
    // Keys typed only once the program has thrown away the keys already waiting.
    ScriptedTerminal& TypeAfterDiscard(std::string_view text) {
        for (char c : text)
            afterDiscard_.push_back(CharacterKey(static_cast<uint8_t>(c)));
        return *this;
    }
    ScriptedTerminal& Press(Key key) {
        keys_.push_back(key);
        return *this;
    }
    // Keys queued here are not waiting yet: a poll sees none until the program has
    // asked for `polls` more keys without finding one.
    ScriptedTerminal& PressAfterPolls(Key key, int polls) {
        delayedKey_ = key;
        pollsBeforeKey_ = polls;
        return *this;
    }

    // The screen model behind the images shown, so that a test can keep whole
    // screens (colours and scrolling region included).
    void Watch(const Screen& screen) { watched_ = &screen; }

    void Present(const ScreenImage& screen) override {
        ++presentCount_;
        bellsHeard_ = screen.bellCount;
    }
    std::optional<Key> ReadKey(int timeoutMs) override {
        if (delayedKey_ && timeoutMs == 0) {
            if (pollsBeforeKey_-- <= 0) {
                Key key = *delayedKey_;
                delayedKey_.reset();
                return key;
            }
            return std::nullopt;
        }
        if (keys_.empty()) {
            if (timeoutMs == 0)
                return std::nullopt;
            throw ScriptExhausted();
        }
        Key key = keys_.front();
        keys_.pop_front();
        return key;
    }
    // Keys typed ahead are known to be waiting; a delayed key is not, until a poll
    // finds it.
    bool KeyWaiting() override { return !keys_.empty(); }
    void DiscardWaitingKeys() override {
        discarded_ += keys_.size();
        keys_ = std::move(afterDiscard_);
        afterDiscard_.clear();
    }

    size_t KeysLeft() const { return keys_.size(); }
    size_t DiscardedKeys() const { return discarded_; }
    int PresentCount() const { return presentCount_; }
    // The bells rung up to the last time the screen was shown.
    unsigned BellsHeard() const { return bellsHeard_; }

  protected:
    // The watched screen; a terminal that keeps screens cannot do without it.
    const Screen& Watched() const {
        if (watched_ == nullptr)
            throw std::logic_error("the terminal keeps screens but watches none");
        return *watched_;
    }

  private:
    const Screen* watched_ = nullptr;
    std::deque<Key> keys_;
    std::deque<Key> afterDiscard_;
    std::optional<Key> delayedKey_;
    int pollsBeforeKey_ = 0;
    size_t discarded_ = 0;
    int presentCount_ = 0;
    unsigned bellsHeard_ = 0;
};

}  // namespace velmo::testing
