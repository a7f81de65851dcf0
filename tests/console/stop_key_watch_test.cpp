#include "console/stop_key_watch.h"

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
        // One read takes the key, so a later poll finds nothing.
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
    // The console is built on the terminal, which therefore has to be declared before it.
    Console console{terminal};
    testing::FixedClock clock;
    StopKeyWatch watch;
};

TEST_F(StopKeyWatchTest, FirstAskPollsAndLaterOnesOnlyOnceTheIntervalHasPassed) {
    EXPECT_FALSE(Ask(10.0));
    EXPECT_EQ(terminal.polls, 1);
    EXPECT_FALSE(Ask(10.0049));
    EXPECT_EQ(terminal.polls, 1);
    // The interval runs from the latest poll: 5 ms after 10.0 a poll is due, but 10.007 is only 2
    // ms after the one at 10.005.
    EXPECT_FALSE(Ask(10.005));
    EXPECT_EQ(terminal.polls, 2);
    EXPECT_FALSE(Ask(10.007));
    EXPECT_EQ(terminal.polls, 2);
}

TEST_F(StopKeyWatchTest, KeyPressedBetweenPollsIsSeenWithinTheIntervalAndTakenOnce) {
    Ask(10.0);
    terminal.pressed = true;  // just after that poll
    double seenAt = 0;
    for (double t = 10.0; t < 10.1 && seenAt == 0; t += 0.0005)
        if (Ask(t))
            seenAt = t;
    EXPECT_GT(seenAt, 10.0);
    // Asks come 0.5 ms apart, so the poll that finds the key may be up to one step late.
    EXPECT_LE(seenAt, 10.0 + StopKeyWatch::PollInterval + 0.0005);
    EXPECT_FALSE(Ask(seenAt + 1.0));
}

TEST_F(StopKeyWatchTest, KeyTheTerminalHoldsIsTakenAtTheNextAsk) {
    Ask(10.0);
    terminal.held = true;
    // Only 0.1 ms have passed, but KeyWaiting reports the key, so the watch reads it without
    // waiting for the interval.
    EXPECT_TRUE(Ask(10.0001));
    EXPECT_EQ(terminal.polls, 2);
}

}  // namespace
}  // namespace velmo
