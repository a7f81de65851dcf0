#include "platform/utf8_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/terminal_text.h"

namespace velmo {
namespace {

struct Utf8Case {
    std::string bytes;
    bool beyondAscii;
};

class Utf8TextTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8TextTest, TellsUtf8BeyondAsciiFromEverythingElse) {
    EXPECT_EQ(IsUtf8BeyondAscii(GetParam().bytes), GetParam().beyondAscii);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8TextTest,
    ::testing::Values(Utf8Case{"plain ASCII\r\n", false}, Utf8Case{"caf\xC3\xA9", true},
                      Utf8Case{"\xE2\x82\xAC and \xF0\x9F\x9B\xB0", true},
                      // Code page 437 text: box lines and an accented letter.
                      Utf8Case{"\xC9\xCD\xCD\xBB caf\x82", false},
                      // Overlong forms and surrogates are no UTF-8.
                      Utf8Case{"\xC0\xAF", false}, Utf8Case{"\xED\xA0\x80", false},
                      // A character cut short at the very end: the start of a longer text.
                      Utf8Case{"caf\xC3\xA9 \xE2\x82", true},
                      // Unless no byte can complete it well: the start of an overlong form.
                      Utf8Case{"caf\xC3\xA9 \xE0\x80", false},
                      // Cut short in the middle is not.
                      Utf8Case{"\xE2\x82 caf\xC3\xA9", false}));

TEST(Utf8ToCodePage, MapsWhatTheCodePageHasAndStandsInForTheRest) {
    EXPECT_EQ(Utf8ToCodePage("caf\xC3\xA9 10\xC2\xB0 \xE2\x82\xAC"), "caf\x82 10\xF8 ?");
    EXPECT_EQ(Utf8ToCodePage("\xE2\x80\x93", '-'), "-");
    // A stray byte stays as it is.
    EXPECT_EQ(Utf8ToCodePage("a\x82z"), "a\x82z");
}

// One table for the one rule: what DecodeUtf8 finds at the start of the bytes and
// what the byte-at-a-time decoder yields for the same bytes.
struct DecodeCase {
    const char* what;
    std::string bytes;
    Utf8Character start;
    std::vector<char32_t> streamed;
    friend void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.what; }
};

class Utf8DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecodeTest, WholeAndStreamedReadTheSame) {
    const DecodeCase& c = GetParam();
    const Utf8Character start = DecodeUtf8(c.bytes);
    EXPECT_EQ(start.character, c.start.character);
    EXPECT_EQ(start.length, c.start.length);
    EXPECT_EQ(start.cutShort, c.start.cutShort);
    Utf8Decoder decoder;
    std::vector<char32_t> streamed;
    for (char byte : c.bytes)
        if (std::optional<char32_t> character = decoder.Feed(static_cast<uint8_t>(byte)))
            streamed.push_back(*character);
    EXPECT_EQ(streamed, c.streamed);
    EXPECT_EQ(decoder.InSequence(), c.start.cutShort);
}

constexpr char32_t Stray = U'\uFFFD';

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8DecodeTest,
    ::testing::Values(
        DecodeCase{"ascii", "A", {U'A', 1}, {U'A'}},
        DecodeCase{"two_bytes", "\xC3\xA9", {U'\u00E9', 2}, {U'\u00E9'}},
        DecodeCase{"three_bytes", "\xE2\x96\x88", {U'\u2588', 3}, {U'\u2588'}},
        DecodeCase{"four_bytes", "\xF0\x9F\x98\x80", {U'\U0001F600', 4}, {U'\U0001F600'}},
        DecodeCase{"lowest_of_three", "\xE0\xA0\x80", {U'\u0800', 3}, {U'\u0800'}},
        DecodeCase{"highest_of_all", "\xF4\x8F\xBF\xBF", {U'\U0010FFFF', 4}, {U'\U0010FFFF'}},
        // Overlong forms of "/": refused, each byte a stray.
        DecodeCase{"overlong_two", "\xC0\xAF", {}, {Stray, Stray}},
        DecodeCase{"overlong_three", "\xE0\x80\xAF", {}, {Stray, Stray}},
        DecodeCase{"overlong_four", "\xF0\x80\x80\xAF", {}, {Stray, Stray, Stray}},
        DecodeCase{"surrogate", "\xED\xA0\x80", {}, {Stray, Stray}},
        DecodeCase{"beyond_10FFFF", "\xF4\x90\x80\x80", {}, {Stray, Stray, Stray}},
        DecodeCase{"no_lead_byte", "\xF8\x88", {}, {Stray, Stray}},
        DecodeCase{"stray_continuation", "\x80", {}, {Stray}},
        // Cut short by a byte that cannot go on: dropped, the byte read afresh.
        DecodeCase{"cut_by_ascii",
                   "\xC3"
                   "a",
                   {},
                   {U'a'}},
        // Cut short by the end of the bytes: waiting for the rest.
        DecodeCase{"cut_by_end", "\xE2\x82", {0, 0, true}, {}}),
    [](const ::testing::TestParamInfo<DecodeCase>& named) {
        return std::string(named.param.what);
    });

// The overlong form of "/" is no "/" anywhere bytes are read as UTF-8: not to the
// file viewer, not on the terminal, not as a typed key.
TEST(Utf8OverlongTest, RefusedEverywhere) {
    const std::string overlong = "\xC0\xAF";
    EXPECT_FALSE(IsUtf8BeyondAscii("caf\xC3\xA9 " + overlong));
    EXPECT_EQ(Utf8ToCodePage(overlong), overlong);
    TerminalText terminal(true);
    std::string shown = terminal.Shown(overlong);
    shown += terminal.Rest();
    EXPECT_EQ(shown, "\u2514\u00BB");  // the code page's glyphs of C0 and AF
    KeyDecoder keys;
    keys.Feed(overlong);
    EXPECT_EQ(keys.Next(), std::nullopt);
    EXPECT_EQ(keys.TakeRefusedCount(), 2);
}

}  // namespace
}  // namespace velmo
