/*
 * Answers are queued on a scripted terminal, then PromptText, PromptNumber or PollKey runs against
 * the console, and the tests compare the result with the rows and cursor left on the screen. The
 * fixture puts the cursor on row 3, so the expected rows count from there unless a test moves it.
 * A refused answer stays visible and the prompt is repeated below it, which is why those tests
 * queue a good answer after the bad one. PollKey takes a key that is waiting and does not wait for
 * one.
 */
#include "screen/prompt.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/end_request.h"
#include "platform/failure.h"
#include "support/whole_screen_console.h"

namespace velmo {
namespace {

using testing::TrimmedRow;

class PromptTest : public testing::WholeScreenConsoleTest {
  protected:
    void SetUp() override {
        WholeScreenConsoleTest::SetUp();
        screen.PlaceCursor(3, 1);
    }
};

struct TextCase {
    const char* typed;
    const char* answer;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test beside the one PromptTest already has.
class PromptTextAnswerTest : public PromptTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PromptTextAnswerTest, ReturnsTheFieldAtOnce) {
    const TextCase& c = GetParam();
    terminal.Answer(c.typed);
    EXPECT_EQ(PromptText(console, "Name: "), c.answer) << c.typed;
    EXPECT_EQ(TrimmedRow(screen, 4), "") << c.typed;
    EXPECT_EQ(screen.CursorRow(), 4);
    EXPECT_EQ(screen.CursorColumn(), 1);
}

// Blanks around a field are dropped, enclosing quotes are removed, and a comma inside quotes
// belongs to the text. A missing closing quote is accepted, as in the sixth case.
INSTANTIATE_TEST_SUITE_P(Answers, PromptTextAnswerTest,
                         ::testing::Values(TextCase{"", ""}, TextCase{"   ", ""},
                                           TextCase{"word", "word"}, TextCase{"  word  ", "word"},
                                           TextCase{"\"word\"", "word"}, TextCase{"\"a, b", "a, b"},
                                           TextCase{"\"x,y\"  ", "x,y"},
                                           TextCase{"Keeps Case", "Keeps Case"}));

class PromptTextRedoTest : public PromptTest, public ::testing::WithParamInterface<const char*> {};

// A refused answer uses three rows: the answer on 3, an empty one on 4 and the message on 5, so
// the prompt returns on 6.
TEST_P(PromptTextRedoTest, BrokenAnswerIsAskedForAgainWithAnEmptyRowBelowIt) {
    terminal.Answer(GetParam()).Answer("ok");
    EXPECT_EQ(PromptText(console, "Name: "), "ok");
    EXPECT_EQ(TrimmedRow(screen, 3), std::string("Name: ") + GetParam());
    EXPECT_EQ(TrimmedRow(screen, 4), "");
    EXPECT_EQ(TrimmedRow(screen, 5), "Redo from start");
    EXPECT_EQ(TrimmedRow(screen, 6), "Name: ok");
    EXPECT_EQ(screen.CursorRow(), 7);
    EXPECT_EQ(screen.CursorColumn(), 1);
}

// Text after a closing quote, even past a blank, or a comma outside quotes makes an answer broken.
INSTANTIATE_TEST_SUITE_P(Answers, PromptTextRedoTest,
                         ::testing::Values("\"a\"b", "\"a\" b", "a,b", "a,,b", ","));

TEST_F(PromptTest, StayOnRowPromptPutsRedoDirectlyBelowAndStaysOnTheAnswerRow) {
    screen.PlaceCursor(10, 1);
    terminal.Answer("\"x\"y").Answer("fine");
    EXPECT_EQ(PromptText(console, "Go: ", AfterEnter::StayOnRow), "fine");
    EXPECT_EQ(TrimmedRow(screen, 10), "Go: \"x\"y");
    EXPECT_EQ(TrimmedRow(screen, 11), "Redo from start");
    EXPECT_EQ(TrimmedRow(screen, 12), "Go: fine");
    EXPECT_EQ(screen.CursorRow(), 12);
    EXPECT_EQ(screen.CursorColumn(), 9);
}

TEST_F(PromptTest, RedoIsRepeatedAsOftenAsNeededAndEarlierRowsStay) {
    terminal.Answer("a,b").Answer("c,d").Answer("e");
    EXPECT_EQ(PromptText(console, "? "), "e");
    EXPECT_EQ(TrimmedRow(screen, 3), "? a,b");
    EXPECT_EQ(TrimmedRow(screen, 5), "Redo from start");
    EXPECT_EQ(TrimmedRow(screen, 6), "? c,d");
    EXPECT_EQ(TrimmedRow(screen, 7), "");
    EXPECT_EQ(TrimmedRow(screen, 8), "Redo from start");
    EXPECT_EQ(TrimmedRow(screen, 9), "? e");
}

TEST_F(PromptTest, EmptyPromptWritesNothing) {
    screen.PlaceCursor(3, 5);
    terminal.Answer("x");
    EXPECT_EQ(PromptText(console, ""), "x");
    EXPECT_EQ(TrimmedRow(screen, 3), "    x");
}

TEST_F(PromptTest, AnswerEndingInColumnEightyLeavesNoEmptyRow) {
    // The 6 characters of the prompt and 74 of the answer fill row 3 exactly. The line end must
    // use up that full row, giving row 4 and not row 5.
    terminal.Answer(std::string(74, 'a'));
    PromptText(console, "Name: ");
    EXPECT_EQ(screen.CursorRow(), 4);
    EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST_F(PromptTest, AnswerOnTheLastRowScrollsTheScreen) {
    screen.PlaceCursor(1, 1);
    screen.WriteText("top");
    screen.PlaceCursor(25, 1);
    terminal.Answer("last");
    EXPECT_EQ(PromptText(console, "Name: "), "last");
    // The line end on row 25 scrolls everything up by one, so the answer is found on row 24 and
    // the old row 1 is gone.
    EXPECT_EQ(TrimmedRow(screen, 24), "Name: last");
    EXPECT_EQ(TrimmedRow(screen, 25), "");
    EXPECT_EQ(TrimmedRow(screen, 1), "");
    EXPECT_EQ(screen.CursorRow(), 25);
}

struct NumberCase {
    const char* typed;
    int16_t value;
};

class PromptNumberValueTest : public PromptTest,
                              public ::testing::WithParamInterface<NumberCase> {};

TEST_P(PromptNumberValueTest, ReturnsTheRoundedNumber) {
    const NumberCase& c = GetParam();
    terminal.Answer(c.typed);
    EXPECT_EQ(PromptNumber(console, "Slot: "), c.value) << c.typed;
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    // Row 4 means the first answer was taken; a refusal would have put the prompt on row 6 and the
    // cursor below it.
    EXPECT_EQ(screen.CursorRow(), 4) << c.typed;
}

// An empty or blank answer counts as 0. Halves go to the even neighbour, so 2.5 gives 2 and
// -32768.5 still fits as -32768.
INSTANTIATE_TEST_SUITE_P(
    Answers, PromptNumberValueTest,
    ::testing::Values(NumberCase{"2.5", 2}, NumberCase{"3.5", 4}, NumberCase{"-0.4", 0},
                      NumberCase{"", 0}, NumberCase{"   ", 0}, NumberCase{"7", 7},
                      NumberCase{"  12  ", 12}, NumberCase{"&H10", 16}, NumberCase{"&O17", 15},
                      NumberCase{"1E2", 100}, NumberCase{"1.5D1", 15}, NumberCase{"12%", 12},
                      NumberCase{"-32768", -32768}, NumberCase{"32767", 32767},
                      NumberCase{"32767.4", 32767}, NumberCase{"-32768.5", -32768}));

class PromptNumberRedoTest : public PromptTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(PromptNumberRedoTest, BrokenNumberIsAskedForAgain) {
    terminal.Answer(GetParam()).Answer("5");
    EXPECT_EQ(PromptNumber(console, "Slot: "), 5);
    EXPECT_EQ(TrimmedRow(screen, 3), std::string("Slot: ") + GetParam());
    EXPECT_EQ(TrimmedRow(screen, 4), "");
    EXPECT_EQ(TrimmedRow(screen, 5), "Redo from start");
    EXPECT_EQ(TrimmedRow(screen, 6), "Slot: 5");
}

// The whole answer has to be one number: ScanNumber reads 12 from 12x, but here the leftover x
// gets the answer refused.
INSTANTIATE_TEST_SUITE_P(Answers, PromptNumberRedoTest,
                         ::testing::Values("12x", "x", "1,2", "1 2", "\"5\"", "-", "."));

class PromptNumberOverflowTest : public PromptTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(PromptNumberOverflowTest, OutOfRangeNumberShowsOverflowThenRedo) {
    terminal.Answer(GetParam()).Answer("3");
    EXPECT_EQ(PromptNumber(console, "Slot: "), 3);
    EXPECT_EQ(TrimmedRow(screen, 3), std::string("Slot: ") + GetParam());
    EXPECT_EQ(TrimmedRow(screen, 4), "");
    EXPECT_EQ(TrimmedRow(screen, 5), "Overflow");
    // Overflow takes a row of its own before the redo message, so the prompt comes back on row 7
    // instead of 6.
    EXPECT_EQ(TrimmedRow(screen, 6), "Redo from start");
    EXPECT_EQ(TrimmedRow(screen, 7), "Slot: 3");
}

// &H10000 is 65536, just past 16 bits, and 32767.5 overflows only because it rounds to 32768.
INSTANTIATE_TEST_SUITE_P(Answers, PromptNumberOverflowTest,
                         ::testing::Values("40000", "-32769", "32767.5", "1E10", "&H10000"));

TEST_F(PromptTest, CtrlCAtAPromptEndsTheProgram) {
    terminal.Type("ab").Press(CharacterKey(KeyCode::CtrlC));
    EXPECT_THROW(PromptText(console, "Name: "), BreakRequested);
}

TEST_F(PromptTest, PollWithNoKeyReturnsTheEmptyTextAtOnce) {
    EXPECT_EQ(PollKey(console), "");
}

TEST_F(PromptTest, PollReturnsACharacterKeyAsOneCharacter) {
    terminal.Type("q\r\x1b");
    EXPECT_EQ(PollKey(console), "q");
    EXPECT_EQ(PollKey(console), "\r");
    EXPECT_EQ(PollKey(console), "\x1b");
    EXPECT_EQ(PollKey(console), "");
}

TEST_F(PromptTest, PollReturnsF1AsAZeroByteAndItsScanCode) {
    terminal.Press(ExtendedKey(ScanCode::F1));
    // Built from a list of characters because a literal starting with a zero byte would give an
    // empty string. Its two bytes set it apart from the one-character result of a character key.
    EXPECT_EQ(PollKey(console), (std::string{'\0', static_cast<char>(ScanCode::F1)}));
}

TEST_F(PromptTest, PollSeesAKeyOnceItIsWaiting) {
    terminal.PressAfterPolls(CharacterKey('x'), 2);
    EXPECT_EQ(PollKey(console), "");
    EXPECT_EQ(PollKey(console), "");
    EXPECT_EQ(PollKey(console), "x");
}

}  // namespace
}  // namespace velmo
