/*
 * Runs the pause functions against a whole-screen console whose terminal has its answer set
 * beforehand. A pause writes its prompt on row 25, reads the line typed after it and returns that
 * line. PauseContinue returns the text as typed, while the pauses that offer letters return it in
 * capitals.
 */
#include "console/pause_prompts.h"

#include <gtest/gtest.h>

#include <string>

#include "support/whole_screen_console.h"

namespace velmo {
namespace {

using testing::TrimmedRow;

struct PauseCase {
    std::string (*pause)(Console&);
    const char* prompt;
    const char* typed;
    const char* answer;
};

class PauseTest : public testing::WholeScreenConsoleTest,
                  public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, WritesItsPromptOnRowTwentyFiveAndYieldsTheAnswer) {
    const PauseCase& c = GetParam();
    // The cursor starts away from row 25, so the prompt can land there only if the pause moves it.
    screen.PlaceCursor(7, 10);
    terminal.Answer(c.typed);
    EXPECT_EQ(c.pause(console), c.answer);
    std::string shown = std::string(c.prompt) + c.typed;
    // TrimmedRow gives the row without its trailing blanks, so the expected text loses them as
    // well; with nothing typed, that is the blank that ends the prompt.
    EXPECT_EQ(TrimmedRow(screen, 25), shown.substr(0, shown.find_last_not_of(' ') + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Pauses, PauseTest,
    ::testing::Values(PauseCase{PauseContinue, "<Enter> to continue: ", "q", "q"},
                      PauseCase{PausePrint, "<Enter> to continue, P to print: ", "p", "P"},
                      PauseCase{PauseQuit, "<Enter> to continue, Q to quit: ", "q", "Q"},
                      PauseCase{PausePrintQuit, "<Enter> to continue, P to print, Q to quit: ", "q",
                                "Q"},
                      PauseCase{PauseQuit, "<Enter> to continue, Q to quit: ", "\x84q1", "\x84Q1"},
                      PauseCase{PausePrint, "<Enter> to continue, P to print: ", "", ""}));

class PauseScreenTest : public testing::WholeScreenConsoleTest {};

TEST_F(PauseScreenTest, EnterOnRowTwentyFiveBelowTheRegionScrollsNothing) {
    // Row 25 lies outside the region. If Enter there scrolled, "top" would leave row 1 and
    // "bottom" would move off row 24.
    screen.SetScrollRegion(1, 24);
    screen.WriteText("top");
    screen.PlaceCursor(24, 1);
    screen.WriteText("bottom");
    terminal.Answer("");
    EXPECT_EQ(PauseContinue(console), "");
    EXPECT_EQ(TrimmedRow(screen, 1), "top");
    EXPECT_EQ(TrimmedRow(screen, 24), "bottom");
    EXPECT_EQ(TrimmedRow(screen, 25), "<Enter> to continue:");
    EXPECT_EQ(screen.CursorRow(), 25);
    // The prompt is 21 characters with its last blank, so the cursor still stands right behind it
    // after Enter.
    EXPECT_EQ(screen.CursorColumn(), 22);
}

TEST_F(PauseScreenTest, PausePromptIsWrittenInTheCurrentColors) {
    SetColors(screen, TitleColors);
    terminal.Answer("");
    PauseQuit(console);
    EXPECT_EQ(screen.At(25, 1), (Cell{'<', Yellow, Black}));
    // Column 32 is the blank that ends the prompt: it carries the colors too.
    EXPECT_EQ(screen.At(25, 32), (Cell{' ', Yellow, Black}));
}

}  // namespace
}  // namespace velmo
