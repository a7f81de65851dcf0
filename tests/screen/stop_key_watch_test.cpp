#include "screen/stop_key_watch.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/stand_ins.h"

namespace velmo {
namespace {

// A keyboard with one key at most: pressed keys are found only by a poll, held keys
// are known to the terminal already. Real polls are counted.
class OneKeyTerminal : public Terminal {
  public:
    void Present(const ScreenImage&) override {}
    std::optional<Key> ReadKey(int) override {
        ++polls;
        if (!pressed && !held)
            return std::nullopt;
        pressed = held = false;
        return CharacterKey('k');
    }
    void DiscardWaitingKeys() override {}
    bool KeyWaiting() override { return held; }

    bool pressed = false;
    bool held = false;
    int polls = 0;
};

class StopKeyWatchTest : public ::testing::Test {
  protected:
    bool Ask(double atSeconds) {
        clock.seconds = atSeconds;
        return watch.KeyPressed(console, clock);
    }
    OneKeyTerminal terminal;
    Console console{terminal};
    testing::FixedClock clock;
    StopKeyWatch watch;
};

TEST_F(StopKeyWatchTest, FirstAskPollsAndLaterOnesOnlyOnceTheIntervalHasPassed) {
    EXPECT_FALSE(Ask(10.0));
    EXPECT_EQ(terminal.polls, 1);
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(Ask(10.0049));
    EXPECT_EQ(terminal.polls, 1);
    int asks = 0;
    while (terminal.polls == 1 && asks < 100) {
        EXPECT_FALSE(Ask(10.005));
        ++asks;
    }
    EXPECT_EQ(terminal.polls, 2);
    EXPECT_LE(asks, StopKeyWatch::ClockStride);
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(Ask(10.0099));
    EXPECT_EQ(terminal.polls, 2);
}

TEST_F(StopKeyWatchTest, KeyPressedBetweenPollsIsSeenWithinTheIntervalAndTakenOnce) {
    // Steps of half a millisecond each, the key pressed just after the first poll.
    constexpr double Step = 0.0005;
    Ask(10.0);
    terminal.pressed = true;
    double seenAt = 0;
    for (double t = 10.0; t < 11.0 && seenAt == 0; t += Step)
        if (Ask(t))
            seenAt = t;
    EXPECT_GT(seenAt, 10.0);
    EXPECT_LE(seenAt, 10.0 + StopKeyWatch::PollInterval + StopKeyWatch::ClockStride * Step);
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(Ask(seenAt + 1.0 + i));
}

TEST_F(StopKeyWatchTest, KeyTheTerminalHoldsIsTakenAtTheNextAsk) {
    Ask(10.0);
    terminal.held = true;
    EXPECT_TRUE(Ask(10.0001));
    EXPECT_EQ(terminal.polls, 2);
}

}  // namespace
}  // namespace velmo
