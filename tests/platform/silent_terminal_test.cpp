/*
 * Shows that a console on a SilentTerminal takes text and finds no waiting key, while waiting for
 * a key throws, even with a limit given.
 */
#include "platform/silent_terminal.h"

#include <gtest/gtest.h>

#include "screen/console.h"

namespace velmo {
namespace {

TEST(SilentTerminalTest, ALookFindsNoKeyAndAWaitIsAFailure) {
    SilentTerminal terminal;
    Console console(terminal);
    console.screen.WriteText("shown nowhere");
    EXPECT_EQ(console.TakeWaitingKey(), std::nullopt);
    EXPECT_THROW(console.WaitKey(), Failure);
    EXPECT_THROW(terminal.ReadKey(100), Failure);
}

}  // namespace
}  // namespace velmo
