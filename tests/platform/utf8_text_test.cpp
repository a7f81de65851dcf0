#include "platform/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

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
                      // Cut short in the middle is not.
                      Utf8Case{"\xE2\x82 caf\xC3\xA9", false}));

TEST(Utf8ToCodePage, MapsWhatTheCodePageHasAndStandsInForTheRest) {
    EXPECT_EQ(Utf8ToCodePage("caf\xC3\xA9 10\xC2\xB0 \xE2\x82\xAC"), "caf\x82 10\xF8 ?");
    EXPECT_EQ(Utf8ToCodePage("\xE2\x80\x93", '-'), "-");
    // A stray byte stays as it is.
    EXPECT_EQ(Utf8ToCodePage("a\x82z"), "a\x82z");
}

}  // namespace
}  // namespace velmo
