/*
 * Drives EditAnswerLine with scripted keys and checks the returned answer, the screen, the cursor
 * and the count of beeps. A script is queued in full on the scripted terminal before the editor
 * runs, and Enter at its end makes the editor return. The editor writes from wherever the cursor
 * stands, so the fixture places a prompt first and a test that edits twice must move the cursor or
 * write a new prompt in between. The later tests take answers over the end of a row and through a
 * scroll of the screen.
 */
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/end_request.h"
#include "platform/failure.h"
#include "support/whole_screen_console.h"

namespace velmo {
namespace {

using testing::TrimmedRow;

constexpr Key Enter = CharacterKey(KeyCode::Enter);
constexpr Key Backspace = CharacterKey(KeyCode::Backspace);
constexpr Key Tab = CharacterKey(KeyCode::Tab);
constexpr Key Esc = CharacterKey(KeyCode::Esc);
// A control code with no editing command, used below as a key that beeps.
constexpr Key CtrlA = CharacterKey(1);
// Most of these letters double another key: B and F move by words like Ctrl+Left and Ctrl+Right, E
// deletes to the end like Ctrl+End, K is Home, N is End, R is Ins and U is Esc. C instead breaks
// off the edit.
constexpr Key CtrlB = CharacterKey(KeyCode::CtrlB);
constexpr Key CtrlC = CharacterKey(KeyCode::CtrlC);
constexpr Key CtrlE = CharacterKey(KeyCode::CtrlE);
constexpr Key CtrlF = CharacterKey(KeyCode::CtrlF);
constexpr Key CtrlK = CharacterKey(KeyCode::CtrlK);
constexpr Key CtrlN = CharacterKey(KeyCode::CtrlN);
constexpr Key CtrlR = CharacterKey(KeyCode::CtrlR);
constexpr Key CtrlU = CharacterKey(KeyCode::CtrlU);
constexpr Key Left = ExtendedKey(ScanCode::Left);
constexpr Key Right = ExtendedKey(ScanCode::Right);
constexpr Key Up = ExtendedKey(ScanCode::Up);
constexpr Key Down = ExtendedKey(ScanCode::Down);
constexpr Key Home = ExtendedKey(ScanCode::Home);
constexpr Key End = ExtendedKey(ScanCode::End);
constexpr Key Ins = ExtendedKey(ScanCode::Insert);
constexpr Key Del = ExtendedKey(ScanCode::Delete);
constexpr Key CtrlLeft = ExtendedKey(ScanCode::CtrlLeft);
constexpr Key CtrlRight = ExtendedKey(ScanCode::CtrlRight);
constexpr Key CtrlEnd = ExtendedKey(ScanCode::CtrlEnd);
constexpr Key CtrlHome = ExtendedKey(ScanCode::CtrlHome);
constexpr Key CtrlPgDn = ExtendedKey(ScanCode::CtrlPageDown);
constexpr Key PageUp = ExtendedKey(ScanCode::PageUp);
// The function keys are passed over in silence, unlike Up or PageUp, which beep.
constexpr Key F1 = ExtendedKey(ScanCode::F1);
constexpr Key F10 = ExtendedKey(ScanCode::F10);
constexpr Key F11 = ExtendedKey(ScanCode::F11);
constexpr Key F12 = ExtendedKey(ScanCode::F12);

// One step of typing: the characters of a text, or one key.
using Step = std::variant<std::string_view, Key>;

// A step that is a text only views its characters, so a std::string used as a step must outlive
// the list.
void Queue(testing::ScriptedTerminal& terminal, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        if (const auto* text = std::get_if<std::string_view>(&step))
            terminal.Type(*text);
        else
            terminal.Press(std::get<Key>(step));
    }
}

// "abc...zab..." of the given length, so shifted text shows.
std::string Alphabet(size_t length) {
    std::string text(length, ' ');
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>('a' + i % 26);
    return text;
}

std::string WithoutTrailingBlanks(std::string text) {
    // With nothing but blanks the search gives npos, and npos + 1 wraps to 0, so the whole text
    // goes. An empty answer thus turns the expected "> " into ">".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The answer starts at row 5, column 3, after a two-character prompt.
class LineEditorTest : public testing::WholeScreenConsoleTest {
  protected:
    void SetUp() override {
        // The base class goes first so that nothing it does to the screen can undo the prompt.
        WholeScreenConsoleTest::SetUp();
        screen.PlaceCursor(5, 1);
        screen.WriteText("> ");
    }
    // Keys a test has typed on the terminal beforehand come before these steps, so Edit({}) adds
    // just the Enter that ends them. The cursor is not reset between calls.
    std::string Edit(const std::vector<Step>& steps) {
        Queue(terminal, steps);
        terminal.Press(Enter);
        return EditAnswerLine(console);
    }
};

struct EditCase {
    const char* what;
    std::vector<Step> steps;
    std::string answer;
};

// The fixture already derives from GoogleTest's Test class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class EditorKeyTest : public LineEditorTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditorKeyTest, AnswerAndScreenShowTheEdit) {
    const EditCase& c = GetParam();
    EXPECT_EQ(Edit(c.steps), c.answer) << c.what;
    // TrimmedRow drops trailing blanks, so the expected row must lose them too. Blanks that belong
    // to the answer, as in "ab  ", are checked by the returned text above.
    EXPECT_EQ(TrimmedRow(screen, 5), WithoutTrailingBlanks("> " + c.answer)) << c.what;
    // Keys that have nothing to do here, such as Left at the start or Del at the end, must stay
    // silent.
    EXPECT_EQ(screen.BellCount(), 0u) << c.what;
}

// Tab stops count from the answer's start, not from the screen column: after "abc" five blanks
// lead to offset 8, though the answer begins in column 3. In overwrite mode Tab blanks what it
// passes, so from Home it wipes a to h, X replaces i, and j is left.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorKeyTest,
    ::testing::Values(
        EditCase{"typing", {"abc"}, "abc"},
        EditCase{"overwrite is the starting mode", {"abc", Left, Left, "X"}, "aXc"},
        EditCase{"Ins inserts before the cursor", {"abc", Left, Left, Ins, "XY"}, "aXYbc"},
        EditCase{"Ctrl+R inserts like Ins", {"abc", Home, CtrlR, "X"}, "Xabc"},
        EditCase{"Ins twice is overwrite again", {"abcd", Home, Ins, Ins, "X"}, "Xbcd"},
        EditCase{"Backspace at the end", {"abc", Backspace}, "ab"},
        EditCase{"Backspace inside", {"abcd", Left, Left, Backspace}, "acd"},
        EditCase{"Backspace at the start deletes under the cursor", {"abc", Home, Backspace}, "bc"},
        EditCase{"Backspace on an empty answer", {Backspace, "a"}, "a"},
        EditCase{"Del inside", {"abcd", Left, Left, Del}, "abd"},
        EditCase{"Del at the end does nothing", {"abcd", Del}, "abcd"},
        EditCase{"Left at the start stays", {"ab", Home, Left, "X"}, "Xb"},
        EditCase{"Right inside moves", {"abc", Home, Right, "X"}, "aXc"},
        EditCase{"Right at the end appends a blank", {"ab", Right, "c"}, "ab c"},
        EditCase{"Right at the end twice", {"ab", Right, Right}, "ab  "},
        EditCase{"Home", {"abc", Home, "X"}, "Xbc"},
        EditCase{"Ctrl+K is Home", {"abc", CtrlK, "X"}, "Xbc"},
        EditCase{"End", {"abc", Home, End, "d"}, "abcd"},
        EditCase{"Ctrl+N is End", {"abc", Home, CtrlN, "d"}, "abcd"},
        EditCase{"Ctrl+Left to the last word", {"one two three", CtrlLeft, "X"}, "one two Xhree"},
        EditCase{"Ctrl+Left twice", {"one two three", CtrlLeft, CtrlLeft, "X"}, "one Xwo three"},
        EditCase{
            "Ctrl+B inside a word goes to its start", {"hello", Left, Left, CtrlB, "X"}, "Xello"},
        EditCase{"Ctrl+B with no word before stays", {"  ab", Home, Right, CtrlB, "X"}, " Xab"},
        EditCase{"Ctrl+Right", {"one two three", Home, CtrlRight, "X"}, "one Xwo three"},
        EditCase{"Ctrl+F twice", {"one two three", Home, CtrlF, CtrlF, "X"}, "one two Xhree"},
        EditCase{"punctuation is no word", {"ab,-cd", Home, CtrlF, "X"}, "ab,-Xd"},
        EditCase{"digits belong to words", {"a1b2 c", Home, CtrlF, "X"}, "a1b2 X"},
        EditCase{"underscore ends a word", {"a_b", Home, CtrlF, "X"}, "a_X"},
        EditCase{"Ctrl+F after the last word stays", {"ab cd", CtrlLeft, CtrlF, "X"}, "ab Xd"},
        EditCase{"Ctrl+End deletes to the end", {"abcdef", Left, Left, Left, CtrlEnd}, "abc"},
        EditCase{"Ctrl+E deletes to the end", {"abcdef", Home, Right, CtrlE, "x"}, "ax"},
        EditCase{"Esc deletes everything", {"abc", Left, Esc, "x"}, "x"},
        EditCase{"Ctrl+U deletes everything", {"abc", CtrlU}, ""},
        EditCase{"Tab from the start", {Tab, "x"}, "        x"},
        EditCase{"Tab to the next multiple of eight", {"abc", Tab, "x"}, "abc     x"},
        EditCase{"Tab at a multiple of eight", {"abcdefgh", Tab, "x"}, "abcdefgh        x"},
        EditCase{"Tab overwrites", {"abcdefghij", Home, Tab, "X"}, "        Xj"},
        EditCase{"Tab inserts in insert mode", {"ab", Home, Ins, Tab}, "        ab"},
        EditCase{"function keys do nothing", {"ab", F1, F10, F11, F12, "c"}, "abc"},
        EditCase{"Enter counts the whole answer", {"abc", Home}, "abc"},
        EditCase{"characters of the upper code page", {"\x82\xB3\xFF"}, "\x82\xB3\xFF"}));

struct InsertModeCase {
    const char* key;
    std::vector<Step> steps;
    std::string answer;
};

class InsertModeTest : public LineEditorTest,
                       public ::testing::WithParamInterface<InsertModeCase> {};

// Each script turns insert mode on, presses the key and types "X" where an insert
// and an overwrite give different answers. (End, Ctrl+End and Esc leave the cursor
// at the end of the answer, where both modes append alike.)
TEST_P(InsertModeTest, KeyLeavesOrKeepsInsertMode) {
    const InsertModeCase& c = GetParam();
    EXPECT_EQ(Edit(c.steps), c.answer) << c.key;
}

// In the first row Left puts the cursor on d, where overwriting gives "abcX" and inserting would
// give "abcXd". In the Backspace row b is deleted with the cursor on c, and the X goes in before
// it: "aXcd", where overwriting would give "aXd".
INSTANTIATE_TEST_SUITE_P(
    Keys, InsertModeTest,
    ::testing::Values(
        InsertModeCase{"Left ends it", {"abcd", Ins, Left, "X"}, "abcX"},
        InsertModeCase{"Right ends it", {"abcd", Home, Ins, Right, "X"}, "aXcd"},
        InsertModeCase{"Home ends it", {"abcd", Ins, Home, "X"}, "Xbcd"},
        InsertModeCase{"Ctrl+K ends it", {"abcd", Ins, CtrlK, "X"}, "Xbcd"},
        InsertModeCase{"Ctrl+Left ends it", {"ab cd", Ins, CtrlLeft, "X"}, "ab Xd"},
        InsertModeCase{"Ctrl+Right ends it", {"ab cd", Home, Ins, CtrlRight, "X"}, "ab Xd"},
        InsertModeCase{"Backspace keeps it", {"abcd", Left, Left, Ins, Backspace, "X"}, "aXcd"},
        InsertModeCase{"Del keeps it", {"abcd", Left, Left, Ins, Del, "X"}, "abXd"},
        InsertModeCase{
            "Tab keeps it", {"abcdefghij", Home, Ins, Tab, "X"}, "        Xabcdefghij"}));

TEST_F(LineEditorTest, EveryPromptStartsInOverwriteMode) {
    // Ins is the last key before Enter, so this edit ends with insert mode on. Had the mode
    // carried over, the second answer would be "Xcd".
    EXPECT_EQ(Edit({"ab", Ins}), "ab");
    screen.EndLine();
    EXPECT_EQ(Edit({"cd", Home, "X"}), "Xd");
}

TEST_F(LineEditorTest, KeysWithoutACharacterBeepAndChangeNothing) {
    EXPECT_EQ(Edit({"ab", Up, Down, CtrlHome, CtrlPgDn, PageUp, CtrlA, "c"}), "abc");
    // One beep for each of the six keys between "ab" and "c".
    EXPECT_EQ(screen.BellCount(), 6u);
    EXPECT_EQ(TrimmedRow(screen, 5), "> abc");
}

TEST_F(LineEditorTest, CtrlCEndsTheProgram) {
    // No Enter is queued, because the exception must leave the editor before it asks for another
    // key.
    Queue(terminal, {"abc", CtrlC});
    EXPECT_THROW(EditAnswerLine(console), BreakRequested);
}

TEST_F(LineEditorTest, TwoHundredFiftyFiveCharactersCanBeTypedAndTheNextIsRefused) {
    std::string full(MaxAnswerLength, 'a');
    // The different last letter shows that a refused character does not replace the one at the
    // limit.
    full.back() = 'z';
    terminal.Type(full);
    EXPECT_EQ(Edit({}), full);
    EXPECT_EQ(screen.BellCount(), 0u);
    screen.EndLine();
    terminal.Type(full);
    EXPECT_EQ(Edit({"b"}), full);
    EXPECT_EQ(screen.BellCount(), 1u);
}

TEST_F(LineEditorTest, AFullAnswerRefusesGrowthButAcceptsOverwriting) {
    std::string full(MaxAnswerLength, 'a');
    terminal.Type(full);
    std::string expected = full;
    expected[0] = 'X';
    // X overwrites and is taken. Y in insert mode would make the answer longer, and so would the
    // blank that Right appends at the end, so these two beep.
    EXPECT_EQ(Edit({Home, "X", Ins, "Y", End, Right}), expected);
    EXPECT_EQ(screen.BellCount(), 2u);
}

TEST_F(LineEditorTest, TabThatWouldPassTheLimitIsRefusedWholeWithABeep) {
    terminal.Type(std::string(250, 'a'));
    // From 250 the next stop is 256, six blanks away, and just five places are left. None of the
    // blanks is written, so "b" follows directly as character 251.
    EXPECT_EQ(Edit({Tab, "b"}), std::string(250, 'a') + "b");
    EXPECT_EQ(screen.BellCount(), 1u);
}

TEST_F(LineEditorTest, TabThatFitsOrOnlyOverwritesIsTaken) {
    terminal.Type(std::string(247, 'a'));
    // From 247 a single blank reaches the stop at 248.
    EXPECT_EQ(Edit({Tab}), std::string(247, 'a') + " ");
    screen.EndLine();
    std::string full(MaxAnswerLength, 'a');
    terminal.Type(full);
    // At Home the eight blanks replace eight letters and the length stays at the limit, so even a
    // full answer takes this Tab.
    EXPECT_EQ(Edit({Home, Tab}), std::string(8, ' ') + full.substr(8));
    EXPECT_EQ(screen.BellCount(), 0u);
}

TEST_F(LineEditorTest, AnswerIsWrittenInTheCurrentColors) {
    // The prompt is already on the screen, so the new colors can show in the answer alone.
    SetColors(screen, TitleColors);
    Edit({"ab"});
    EXPECT_EQ(screen.At(5, 3), (Cell{'a', Yellow, Black}));
    EXPECT_EQ(screen.At(5, 4), (Cell{'b', Yellow, Black}));
}

TEST_F(LineEditorTest, EnterLeavesTheCursorAfterTheAnswer) {
    Edit({"abcdef", Home, Right});
    EXPECT_EQ(screen.CursorRow(), 5);
    // Six characters from column 3 end before column 9. Enter goes there although Home and Right
    // had left the cursor on the b in column 4.
    EXPECT_EQ(screen.CursorColumn(), 9);
}

TEST_F(LineEditorTest, CursorFollowsTheEditingKeys) {
    Queue(terminal, {"abcdef", Left, Left, Home, CtrlF});
    Edit({});
    // shots[i] is the screen as it stood when the i-th key was read.
    const std::vector<Screen>& shots = terminal.shown;
    // Six letters, four editing keys and the Enter that Edit adds. Since a shot is taken before
    // its key acts, shots[6] shows the cursor after all six letters.
    ASSERT_EQ(shots.size(), 11u);
    EXPECT_EQ(shots[0].RawCursorColumn(), 3);
    EXPECT_EQ(shots[6].RawCursorColumn(), 9);
    EXPECT_EQ(shots[7].RawCursorColumn(), 8);
    EXPECT_EQ(shots[8].RawCursorColumn(), 7);
    EXPECT_EQ(shots[9].RawCursorColumn(), 3);
    EXPECT_EQ(shots[10].RawCursorColumn(), 3);  // no second word: Ctrl+F stays
}

TEST_F(LineEditorTest, LongAnswerContinuesOnTheNextRow) {
    std::string text = Alphabet(100);
    EXPECT_EQ(Edit({text}), text);
    // The prompt takes two of the 80 columns, so 78 characters fit here and the other 22 go to the
    // next row, which puts the cursor in column 23.
    EXPECT_EQ(screen.RowText(5), "> " + text.substr(0, 78));
    EXPECT_EQ(TrimmedRow(screen, 6), text.substr(78));
    EXPECT_EQ(screen.CursorRow(), 6);
    EXPECT_EQ(screen.CursorColumn(), 23);
}

TEST_F(LineEditorTest, InsertAndDeleteRedrawAcrossTheRowEnd) {
    std::string text = Alphabet(100);
    std::string inserted = "Q" + text;
    // The Q at the front shifts every character, and the one in column 80 has to cross to the next
    // row.
    EXPECT_EQ(Edit({text, Home, Ins, "Q"}), inserted);
    EXPECT_EQ(screen.RowText(5), "> " + inserted.substr(0, 78));
    EXPECT_EQ(TrimmedRow(screen, 6), inserted.substr(78));

    screen.PlaceCursor(10, 1);
    screen.WriteText("> ");
    std::string deleted = text.substr(2);
    EXPECT_EQ(Edit({text, Home, Del, Del}), deleted);
    EXPECT_EQ(screen.RowText(10), "> " + deleted.substr(0, 78));
    EXPECT_EQ(TrimmedRow(screen, 11), deleted.substr(78));
    // Before the two deletions the second row held 22 characters, now it holds 20. Column 21 must
    // be cleared in the screen's own background, or an old letter would stay behind the answer.
    EXPECT_EQ(screen.At(11, 21).character, ' ');
    EXPECT_EQ(screen.At(11, 21).background, Blue);
}

TEST_F(LineEditorTest, AnswerEndingInColumnEightyDoesNotWrapUntilTheNextCharacter) {
    std::string text(78, 'a');
    EXPECT_EQ(Edit({text}), text);
    EXPECT_EQ(screen.RawCursorRow(), 5);
    // Column 81 means the row is full and the wrap still pending; the cursor has not moved to row
    // 6.
    EXPECT_EQ(screen.RawCursorColumn(), 81);
    EXPECT_EQ(TrimmedRow(screen, 6), "");

    screen.PlaceCursor(10, 1);
    screen.WriteText("> ");
    // Backspace has to step back out of the pending wrap to column 80. There y takes the place of
    // the deleted letter, and z is the character that wraps.
    EXPECT_EQ(Edit({text, Backspace, "yz"}), text.substr(0, 77) + "yz");
    EXPECT_EQ(screen.At(10, 80).character, 'y');
    EXPECT_EQ(TrimmedRow(screen, 11), "z");
}

TEST_F(LineEditorTest, PromptEndingInColumnEightyPutsTheAnswerOnTheNextRow) {
    screen.PlaceCursor(8, 78);
    // The three characters fill columns 78 to 80, so the answer's first character is what causes
    // the wrap.
    screen.WriteText("ok>");
    EXPECT_EQ(Edit({"ab", Home, "X"}), "Xb");
    EXPECT_EQ(TrimmedRow(screen, 9), "Xb");
    screen.PlaceCursor(12, 78);
    screen.WriteText("ok>");
    EXPECT_EQ(Edit({"ab", Esc}), "");
    EXPECT_EQ(TrimmedRow(screen, 13), "");
    // With the answer deleted the cursor returns to the pending wrap behind the prompt, not to the
    // start of row 13.
    EXPECT_EQ(screen.RawCursorRow(), 12);
    EXPECT_EQ(screen.RawCursorColumn(), 81);
    // Clearing the answer must not take the prompt's last character with it.
    EXPECT_EQ(screen.At(12, 80), (Cell{'>', BrightWhite, Blue}));
}

// The whole screen as region: the answer typed on row 25 scrolls the screen up once.
TEST_F(LineEditorTest, InsertAfterTheAnswerScrolledTheScreenRedrawsInPlace) {
    screen.PlaceCursor(2, 1);
    screen.WriteText("marker");
    screen.PlaceCursor(25, 1);
    screen.WriteText("> ");
    std::string text = Alphabet(100);
    std::string edited = "Q" + text;
    EXPECT_EQ(Edit({text, Home, Ins, "Q"}), edited);
    // One scroll takes the marker from row 2 to row 1; a second one during the redraw would push
    // it off the screen.
    EXPECT_EQ(TrimmedRow(screen, 1), "marker");
    // The prompt has moved up with the scroll, so Home and the redraw must work from row 24, not
    // from row 25 where the answer began.
    EXPECT_EQ(screen.RowText(24), "> " + edited.substr(0, 78));
    EXPECT_EQ(TrimmedRow(screen, 25), edited.substr(78));
    EXPECT_EQ(screen.CursorRow(), 25);
    EXPECT_EQ(screen.CursorColumn(), 24);
}

// A pause's row 25 lies below the region 1 to 24: the wrapped part of its answer
// lands on row 24 after one scroll, and editing must neither scroll again nor
// leave stale copies.
TEST_F(LineEditorTest, DeleteInAnAnswerWrappedFromRowTwentyFiveRedrawsInPlace) {
    screen.SetScrollRegion(1, 24);
    screen.PlaceCursor(2, 1);
    screen.WriteText("marker");
    screen.PlaceCursor(25, 1);
    screen.WriteText("> ");
    std::string text = Alphabet(100);
    std::string edited = text.substr(1);
    EXPECT_EQ(Edit({text, Home, Del}), edited);
    // The region scrolled once when the answer wrapped, and deleting a character must not scroll
    // it again.
    EXPECT_EQ(TrimmedRow(screen, 1), "marker");
    // Row 25 is outside the region and stays where it is, so the answer's first part stands below
    // its continuation.
    EXPECT_EQ(screen.RowText(25), "> " + edited.substr(0, 78));
    EXPECT_EQ(TrimmedRow(screen, 24), edited.substr(78));
    // Another scroll would have carried the wrapped part up to this row.
    EXPECT_EQ(TrimmedRow(screen, 23), "");
}

}  // namespace
}  // namespace velmo
