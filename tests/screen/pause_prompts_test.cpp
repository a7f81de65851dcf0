/*
 * Scripted answers are fed to the pause functions, and the tests check the returned PauseAnswer
 * together with what row 25 shows. An answer is queued on the terminal before the pause is called,
 * because the pause reads it while it runs. One table covers the pauses that offer letters;
 * separate tests cover scrolling, cursor and colours.
 */
#include "screen/pause_prompts.h"

#include <gtest/gtest.h>

#include <string>

#include "support/whole_screen_console.h"

namespace velmo {
namespace {

using testing::TrimmedRow;

struct PauseCase {
    PauseAnswer (*pause)(Console&);
    const char* prompt;
    const char* typed;
    PauseAnswer answer;
};

class PauseTest : public testing::WholeScreenConsoleTest,
                  public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, WritesItsPromptOnRowTwentyFiveAndAnswersWhatItOffers) {
    const PauseCase& c = GetParam();
    // Starting away from row 25 shows that the pause moves the cursor there by itself.
    screen.PlaceCursor(7, 10);
    terminal.Answer(c.typed);
    EXPECT_EQ(c.pause(console), c.answer);
    std::string shown = std::string(c.prompt) + c.typed;
    // TrimmedRow drops trailing blanks, so the expected text loses them too: with nothing typed,
    // the blank after the prompt's colon goes.
    EXPECT_EQ(TrimmedRow(screen, 25), shown.substr(0, shown.find_last_not_of(' ') + 1));
}

constexpr const char* PrintPrompt = "<Enter> to continue, P to print: ";
constexpr const char* QuitPrompt = "<Enter> to continue, Q to quit: ";
constexpr const char* PrintQuitPrompt = "<Enter> to continue, P to print, Q to quit: ";

INSTANTIATE_TEST_SUITE_P(
    Pauses, PauseTest,
    ::testing::Values(PauseCase{PausePrint, PrintPrompt, "p", PauseAnswer::Print},
                      PauseCase{PausePrint, PrintPrompt, "P", PauseAnswer::Print},
                      PauseCase{PausePrint, PrintPrompt, "", PauseAnswer::Continue},
                      // A letter the pause does not offer, or more than the letter, continues.
                      PauseCase{PausePrint, PrintPrompt, "q", PauseAnswer::Continue},
                      PauseCase{PausePrint, PrintPrompt, "pp", PauseAnswer::Continue},
                      PauseCase{PauseQuit, QuitPrompt, "q", PauseAnswer::Quit},
                      PauseCase{PauseQuit, QuitPrompt, "p", PauseAnswer::Continue},
                      PauseCase{PauseQuit, QuitPrompt, "\x84q1", PauseAnswer::Continue},
                      PauseCase{PausePrintQuit, PrintQuitPrompt, "q", PauseAnswer::Quit},
                      PauseCase{PausePrintQuit, PrintQuitPrompt, "p", PauseAnswer::Print},
                      PauseCase{PausePrintQuit, PrintQuitPrompt, "x", PauseAnswer::Continue}));

class PauseScreenTest : public testing::WholeScreenConsoleTest {};

TEST_F(PauseScreenTest, ContinueShowsWhatIsTyped) {
    screen.PlaceCursor(7, 10);
    terminal.Answer("q");
    PauseContinue(console);
    EXPECT_EQ(TrimmedRow(screen, 25), "<Enter> to continue: q");
}

TEST_F(PauseScreenTest, EnterOnRowTwentyFiveBelowTheRegionScrollsNothing) {
    screen.SetScrollRegion(1, 24);
    screen.WriteText("top");
    screen.PlaceCursor(24, 1);
    screen.WriteText("bottom");
    terminal.Answer("");
    // Ending the line on row 25 would scroll rows 1 to 24, moving "bottom" to row 23 and the
    // cursor to row 24.
    PauseContinue(console);
    EXPECT_EQ(TrimmedRow(screen, 1), "top");
    EXPECT_EQ(TrimmedRow(screen, 24), "bottom");
    EXPECT_EQ(TrimmedRow(screen, 25), "<Enter> to continue:");
    EXPECT_EQ(screen.CursorRow(), 25);
    // The prompt with its closing blank is 21 characters long, so the cursor rests in column 22.
    EXPECT_EQ(screen.CursorColumn(), 22);
}

TEST_F(PauseScreenTest, PausePromptIsWrittenInTheCurrentColors) {
    SetColors(screen, TitleColors);
    terminal.Answer("");
    PauseQuit(console);
    EXPECT_EQ(screen.At(25, 1), (Cell{'<', Yellow, Black}));
    // Column 32 is the blank that ends this 32-character prompt; it takes the current colours as
    // well.
    EXPECT_EQ(screen.At(25, 32), (Cell{' ', Yellow, Black}));
}

}  // namespace
}  // namespace velmo
