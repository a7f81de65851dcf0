/*
 * Checks how terminal bytes become keys. The bytes go in through Feed and the finished keys come
 * out of Next, while an unfinished escape sequence or UTF-8 character waits inside the decoder and
 * shows as Pending. Flush settles what waits when nothing more follows, and Clear drops it. One
 * table covers single keys as different terminals send them; the tests after it cover splits
 * between reads, unknown or broken input, and the count of refused characters.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace velmo {
namespace {

// Takes the decoder by reference so that bytes left unfinished by one call are completed by the
// next; the tests of split sequences depend on this.
std::vector<Key> Decode(KeyDecoder& decoder, std::string_view bytes) {
    decoder.Feed(bytes);
    std::vector<Key> keys;
    while (auto key = decoder.Next())
        keys.push_back(*key);
    return keys;
}

// Uses a fresh decoder, so whatever is still waiting at the end is lost with it.
std::vector<Key> Decode(std::string_view bytes) {
    KeyDecoder decoder;
    return Decode(decoder, bytes);
}

struct SequenceCase {
    const char* what;
    // A std::string rather than a char pointer, because Ctrl+Space is a single zero byte, at which
    // a C string would already end.
    std::string bytes;
    Key key;
    // GoogleTest finds this by argument lookup and prints the description instead of the raw
    // control bytes.
    friend void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.what; }
};

class KeySequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequenceTest, ArrivesAsOneKey) {
    const SequenceCase& c = GetParam();
    KeyDecoder decoder;
    EXPECT_EQ(Decode(decoder, c.bytes), std::vector<Key>{c.key}) << c.what;
    // Beyond giving the right key, the decoder must have used up the whole sequence. A leftover
    // byte would change the next key.
    EXPECT_FALSE(decoder.Pending()) << c.what;
}

const Key Up = ExtendedKey(ScanCode::Up);
const Key Left = ExtendedKey(ScanCode::Left);
const Key Home = ExtendedKey(ScanCode::Home);
const Key End = ExtendedKey(ScanCode::End);
const Key Esc = CharacterKey(KeyCode::Esc);

// One key may have several spellings: Home alone has four here. F1 + 3, F1 + 4 and F1 + 5 rely on
// consecutive scan codes, while the numbers in the sequences have gaps, as F5 is 15 and F6 is 17.
// The UTF-8 cases expect the character's code page byte, so the two bytes C3 A9 become the one
// character 82 hex.
INSTANTIATE_TEST_SUITE_P(
    TerminalsSendThem, KeySequenceTest,
    ::testing::Values(
        SequenceCase{"Up, normal mode", "\x1b[A", Up},
        SequenceCase{"Up, application mode", "\x1bOA", Up},
        SequenceCase{"Down", "\x1b[B", ExtendedKey(ScanCode::Down)},
        SequenceCase{"Right", "\x1b[C", ExtendedKey(ScanCode::Right)},
        SequenceCase{"Left", "\x1b[D", Left}, SequenceCase{"Home, xterm", "\x1b[H", Home},
        SequenceCase{"Home, xterm application", "\x1bOH", Home},
        SequenceCase{"Home, tmux and console", "\x1b[1~", Home},
        SequenceCase{"Home, rxvt", "\x1b[7~", Home}, SequenceCase{"End, xterm", "\x1b[F", End},
        SequenceCase{"End, tmux and console", "\x1b[4~", End},
        SequenceCase{"End, rxvt", "\x1b[8~", End},
        SequenceCase{"Ins", "\x1b[2~", ExtendedKey(ScanCode::Insert)},
        SequenceCase{"Del", "\x1b[3~", ExtendedKey(ScanCode::Delete)},
        SequenceCase{"PgUp", "\x1b[5~", ExtendedKey(ScanCode::PageUp)},
        SequenceCase{"PgDn", "\x1b[6~", ExtendedKey(ScanCode::PageDown)},
        SequenceCase{"Ctrl+Left, xterm", "\x1b[1;5D", ExtendedKey(ScanCode::CtrlLeft)},
        SequenceCase{"Ctrl+Left, rxvt", "\x1bOd", ExtendedKey(ScanCode::CtrlLeft)},
        SequenceCase{"Ctrl+Right, xterm", "\x1b[1;5C", ExtendedKey(ScanCode::CtrlRight)},
        SequenceCase{"Ctrl+Right, rxvt", "\x1bOc", ExtendedKey(ScanCode::CtrlRight)},
        SequenceCase{"Ctrl+Home, xterm", "\x1b[1;5H", ExtendedKey(ScanCode::CtrlHome)},
        SequenceCase{"Ctrl+End, xterm", "\x1b[1;5F", ExtendedKey(ScanCode::CtrlEnd)},
        SequenceCase{"Ctrl+End, rxvt", "\x1b[8^", ExtendedKey(ScanCode::CtrlEnd)},
        SequenceCase{"Ctrl+PgDn, xterm", "\x1b[6;5~", ExtendedKey(ScanCode::CtrlPageDown)},
        SequenceCase{"Ctrl+PgDn, rxvt", "\x1b[6^", ExtendedKey(ScanCode::CtrlPageDown)},
        SequenceCase{"F1, xterm", "\x1bOP", ExtendedKey(ScanCode::F1)},
        SequenceCase{"F1, vt220", "\x1b[11~", ExtendedKey(ScanCode::F1)},
        SequenceCase{"F1, Linux console", "\x1b[[A", ExtendedKey(ScanCode::F1)},
        SequenceCase{"F4, xterm", "\x1bOS", ExtendedKey(ScanCode::F1 + 3)},
        SequenceCase{"F5, Linux console", "\x1b[[E", ExtendedKey(ScanCode::F1 + 4)},
        SequenceCase{"F5", "\x1b[15~", ExtendedKey(ScanCode::F1 + 4)},
        SequenceCase{"F6", "\x1b[17~", ExtendedKey(ScanCode::F1 + 5)},
        SequenceCase{"F10", "\x1b[21~", ExtendedKey(ScanCode::F10)},
        SequenceCase{"F11", "\x1b[23~", ExtendedKey(ScanCode::F11)},
        SequenceCase{"F12", "\x1b[24~", ExtendedKey(ScanCode::F12)},
        SequenceCase{"keypad Enter", "\x1bOM", CharacterKey(KeyCode::Enter)},
        SequenceCase{"Enter as CR", "\r", CharacterKey(KeyCode::Enter)},
        SequenceCase{"Enter as LF", "\n", CharacterKey(KeyCode::Enter)},
        SequenceCase{"Backspace as DEL", "\x7f", CharacterKey(KeyCode::Backspace)},
        SequenceCase{"Backspace as BS", "\b", CharacterKey(KeyCode::Backspace)},
        SequenceCase{"Tab", "\t", CharacterKey(KeyCode::Tab)},
        SequenceCase{"Ctrl+B", "\x02", CharacterKey(KeyCode::CtrlB)},
        SequenceCase{"Ctrl+C", "\x03", CharacterKey(KeyCode::CtrlC)},
        SequenceCase{"Ctrl+E", "\x05", CharacterKey(KeyCode::CtrlE)},
        SequenceCase{"Ctrl+F", "\x06", CharacterKey(KeyCode::CtrlF)},
        SequenceCase{"Ctrl+K", "\x0b", CharacterKey(KeyCode::CtrlK)},
        SequenceCase{"Ctrl+N", "\x0e", CharacterKey(KeyCode::CtrlN)},
        SequenceCase{"Ctrl+Q", "\x11", CharacterKey(17)},
        SequenceCase{"Ctrl+R", "\x12", CharacterKey(KeyCode::CtrlR)},
        SequenceCase{"Ctrl+S", "\x13", CharacterKey(19)},
        SequenceCase{"Ctrl+U", "\x15", CharacterKey(KeyCode::CtrlU)},
        SequenceCase{"a letter", "q", CharacterKey('q')},
        SequenceCase{"a comma", ",", CharacterKey(',')},
        SequenceCase{"Ctrl+Space", std::string(1, '\0'), UnnamedKey},
        SequenceCase{"e acute in UTF-8", "\xc3\xa9", CharacterKey(0x82)},
        SequenceCase{"u umlaut in UTF-8", "\xc3\xbc", CharacterKey(0x81)},
        SequenceCase{"light shade in UTF-8", "\xe2\x96\x91", CharacterKey(0xb0)},
        SequenceCase{"no-break space in UTF-8", "\xc2\xa0", CharacterKey(0xff)}),
    [](const ::testing::TestParamInfo<SequenceCase>& param) {
        // GoogleTest allows only letters, digits and underscores in a test name, so "Up, normal
        // mode" becomes "Up__normal_mode". Descriptions that differ only in punctuation would give
        // the same name twice, which it rejects.
        std::string name;
        for (char c : std::string(param.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(KeyDecoderTest, SequencesAmongCharactersKeepTheirOrder) {
    EXPECT_EQ(Decode("a\x1b[Db\r"), (std::vector<Key>{CharacterKey('a'), Left, CharacterKey('b'),
                                                      CharacterKey(KeyCode::Enter)}));
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsWaitsForItsEnd) {
    KeyDecoder decoder;
    // ESC may be the key itself or the start of a sequence, so no key is given yet.
    EXPECT_TRUE(Decode(decoder, "\x1b").empty());
    EXPECT_TRUE(decoder.Pending());
    EXPECT_TRUE(Decode(decoder, "[1;").empty());
    EXPECT_TRUE(Decode(decoder, "5").empty());
    // The final byte decides. Together the pieces are ESC [1;5D, which the table above lists as
    // Ctrl+Left.
    EXPECT_EQ(Decode(decoder, "D"), std::vector<Key>{ExtendedKey(ScanCode::CtrlLeft)});
    EXPECT_FALSE(decoder.Pending());
}

TEST(KeyDecoderTest, LoneEscIsEscOnceNothingFollows) {
    KeyDecoder decoder;
    EXPECT_TRUE(Decode(decoder, "\x1b").empty());
    // Flush says that no more bytes are coming. The key it settles is then fetched with an empty
    // feed.
    decoder.Flush();
    EXPECT_EQ(Decode(decoder, ""), std::vector<Key>{Esc});
    EXPECT_FALSE(decoder.Pending());
}

TEST(KeyDecoderTest, EscThenBracketAloneIsTypedAsBoth) {
    KeyDecoder decoder;
    EXPECT_TRUE(Decode(decoder, "\x1b[").empty());
    decoder.Flush();
    // With nothing behind the bracket, both bytes count as typed. Once parameters have followed,
    // as in ESC [1; further down, the same flush gives a single UnnamedKey.
    EXPECT_EQ(Decode(decoder, ""), (std::vector<Key>{Esc, CharacterKey('[')}));
}

TEST(KeyDecoderTest, EscBeforeAnOrdinaryCharacterIsEscAndTheCharacter) {
    EXPECT_EQ(Decode("\x1bx"), (std::vector<Key>{Esc, CharacterKey('x')}));
    // The second ESC settles the first as a key and then starts the sequence for Up itself.
    EXPECT_EQ(Decode("\x1b\x1b[A"), (std::vector<Key>{Esc, Up}));
    EXPECT_EQ(Decode("\x1b\r"), (std::vector<Key>{Esc, CharacterKey(KeyCode::Enter)}));
}

TEST(KeyDecoderTest, UnknownSequenceIsOneKeyWithoutCharacterAndTypesNothing) {
    // The final byte A ends the sequence although its meaning is unknown. Were the sequence given
    // up earlier, its tail would be typed as characters; here only the x behind it is.
    EXPECT_EQ(Decode("\x1b[1;5Ax"), (std::vector<Key>{UnnamedKey, CharacterKey('x')}));
    EXPECT_EQ(Decode("\x1b[Z"), std::vector<Key>{UnnamedKey});     // Shift+Tab
    EXPECT_EQ(Decode("\x1bOZ"), std::vector<Key>{UnnamedKey});     // unknown SS3
    EXPECT_EQ(Decode("\x1b[1;3P"), std::vector<Key>{UnnamedKey});  // Alt+F1
}

TEST(KeyDecoderTest, SequenceBrokenByAControlByteKeepsThatByte) {
    // CR cannot belong to a sequence, so ESC [1 is given up as one UnnamedKey and CR is then read
    // afresh as Enter.
    EXPECT_EQ(Decode("\x1b[1\r"), (std::vector<Key>{UnnamedKey, CharacterKey(KeyCode::Enter)}));
}

TEST(KeyDecoderTest, UnfinishedLongSequenceFlushesAsOneKeyWithoutCharacter) {
    KeyDecoder decoder;
    EXPECT_TRUE(Decode(decoder, "\x1b[1;").empty());
    decoder.Flush();
    EXPECT_EQ(Decode(decoder, ""), std::vector<Key>{UnnamedKey});
}

TEST(KeyDecoderTest, CharacterMissingFromTheCodePageIsRefused) {
    KeyDecoder decoder;
    EXPECT_TRUE(Decode(decoder, "\xe2\x82\xac").empty());  // euro sign
    EXPECT_TRUE(Decode(decoder, "\xe2\x98\xba").empty());  // a face: only a byte below 32
    // Characters are counted here, not bytes: two characters of three bytes each give 2. Taking
    // the count also sets it back to zero.
    EXPECT_EQ(decoder.TakeRefusedCount(), 2);
    EXPECT_EQ(decoder.TakeRefusedCount(), 0);
}

TEST(KeyDecoderTest, StrayUtf8ByteIsRefused) {
    KeyDecoder decoder;
    // A9 is a UTF-8 continuation byte, which means nothing without a lead byte before it.
    EXPECT_TRUE(Decode(decoder, "\xa9").empty());
    EXPECT_EQ(decoder.TakeRefusedCount(), 1);
}

// C0 AF would be "/" if overlong forms counted; a typed path cannot be steered so.
TEST(KeyDecoderTest, OverlongFormIsRefusedByteByByteAndWhatFollowsStays) {
    KeyDecoder decoder;
    // The literals are split because a hex escape swallows the hex digits that follow it, and both
    // a and b are hex digits.
    EXPECT_EQ(Decode(decoder,
                     "\xc0\xaf"
                     "a\xe0\x80\xaf"
                     "b"),
              (std::vector<Key>{CharacterKey('a'), CharacterKey('b')}));
    EXPECT_EQ(decoder.TakeRefusedCount(), 4);
}

TEST(KeyDecoderTest, WithoutUtf8HighBytesAreRefusedAndAsciiStays) {
    // With UTF-8 on, E9 would be the lead byte of a three-byte character and would wait for more.
    // Here it is refused at once.
    KeyDecoder decoder(false);
    EXPECT_EQ(Decode(decoder, "\xe9q"), std::vector<Key>{CharacterKey('q')});
    EXPECT_EQ(decoder.TakeRefusedCount(), 1);
}

TEST(KeyDecoderTest, CharacterCutShortByEscapeSequenceGivesTheSequence) {
    // C3 needs one more byte, and ESC cannot be it. The character is given up without a key, and
    // ESC still starts its own sequence.
    EXPECT_EQ(Decode("\xc3\x1b[A"), std::vector<Key>{Up});
}

TEST(KeyDecoderTest, UnfinishedCharacterIsDroppedOnFlush) {
    KeyDecoder decoder;
    EXPECT_TRUE(Decode(decoder, "\xe2\x96").empty());
    EXPECT_TRUE(decoder.Pending());
    // E2 96 is two bytes of a three-byte character. Unlike an unfinished escape sequence, it
    // leaves no key behind when flushed.
    decoder.Flush();
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(Decode(decoder, "a"), std::vector<Key>{CharacterKey('a')});
}

TEST(KeyDecoderTest, TerminalDescriptionAddsAndReplacesSequences) {
    KeyDecoder decoder;
    decoder.AddSequence("\x1b[99~", ExtendedKey(ScanCode::F12));
    // ESC [A is Up by default, as the table shows. A sequence added later takes the place of the
    // built-in one.
    decoder.AddSequence("\x1b[A", ExtendedKey(ScanCode::Down));
    EXPECT_EQ(Decode(decoder, "\x1b[99~\x1b[A"),
              (std::vector<Key>{ExtendedKey(ScanCode::F12), ExtendedKey(ScanCode::Down)}));
}

TEST(KeyDecoderTest, ClearForgetsWaitingKeysAndBytes) {
    KeyDecoder decoder;
    // Here a and b are finished keys and ESC [ is an unfinished sequence. Clear must drop both
    // kinds, or the A fed next would complete ESC [A and arrive as Up.
    decoder.Feed("ab\x1b[");
    decoder.Clear();
    EXPECT_FALSE(decoder.Pending());
    EXPECT_EQ(Decode(decoder, "A"), std::vector<Key>{CharacterKey('A')});
}

}  // namespace
}  // namespace velmo
