/*
 * Checks the text helpers that work on single bytes: trimming by a chosen set of blanks,
 * upper-casing, comparing without regard to case, and recognising digits. The tables hold code
 * page bytes above 7F and a zero byte next to plain ASCII, so a helper that followed the locale or
 * stopped at a zero would be noticed. The helpers are called as free functions on each row, and no
 * test leaves state for another.
 */
#include "platform/text_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace velmo {
namespace {

// One text and one set of blanks with the results of all three trims, so a row also shows which
// end each function leaves alone.
struct TrimCase {
    const char* what;
    std::string text;
    // The view owns no characters, so the set it names must outlive the test run.
    std::string_view blanks;
    std::string start;  // TrimStart
    std::string end;    // TrimEnd
    std::string both;   // Trim
    // GoogleTest finds this by argument lookup and prints the case's name in place of a dump of
    // its bytes.
    friend void PrintTo(const TrimCase& c, std::ostream* out) { *out << c.what; }
};

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, DropsTheSetsBlanksAndNothingElse) {
    const TrimCase& c = GetParam();
    EXPECT_EQ(TrimStart(c.text, c.blanks), c.start);
    EXPECT_EQ(TrimEnd(c.text, c.blanks), c.end);
    EXPECT_EQ(Trim(c.text, c.blanks), c.both);
}

// The zero-byte row gives its lengths, because a string built from the bare literal would stop at
// the zero. Its three bytes are blank, zero, blank: each trim takes the blank at its own end, and
// Trim leaves the zero alone. In the row before it the literals are split since A is a hex digit
// and would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimTest,
    ::testing::Values(
        TrimCase{"empty", "", Spaces, "", "", ""},
        TrimCase{"only_blanks", "   ", Spaces, "", "", ""},
        TrimCase{"inner_blanks_stay", "  ISS (ZARYA)  ", Spaces, "ISS (ZARYA)  ", "  ISS (ZARYA)",
                 "ISS (ZARYA)"},
        // Fixed columns: a tab belongs to the field.
        TrimCase{"spaces_keep_tabs", "\t 25544 \t", Spaces, "\t 25544 \t", "\t 25544 \t",
                 "\t 25544 \t"},
        TrimCase{"spaces_and_tabs", " \tISS\t ", SpacesAndTabs, "ISS\t ", " \tISS", "ISS"},
        TrimCase{"spaces_and_tabs_keep_line_ends", "\r ISS \n", SpacesAndTabs, "\r ISS \n",
                 "\r ISS \n", "\r ISS \n"},
        // An answer's input: a carriage return is no blank.
        TrimCase{"input_blanks", "\n\t 12 \r", InputBlanks, "12 \r", "\n\t 12 \r", "12 \r"},
        TrimCase{"blanks_and_line_ends", "\r\n\t 15.5 \r\n", BlanksAndLineEnds, "15.5 \r\n",
                 "\r\n\t 15.5", "15.5"},
        TrimCase{"blanks_and_line_ends_keep_form_feed", "\f15.5\v", BlanksAndLineEnds, "\f15.5\v",
                 "\f15.5\v", "\f15.5\v"},
        TrimCase{"white_space", "\f\v\r\n\t <omm", WhiteSpace, "<omm", "\f\v\r\n\t <omm", "<omm"},
        // Bytes of the code page are no blanks, nor is the zero byte.
        TrimCase{"code_page_bytes_stay",
                 "\xFF"
                 "A\xFF",
                 WhiteSpace,
                 "\xFF"
                 "A\xFF",
                 "\xFF"
                 "A\xFF",
                 "\xFF"
                 "A\xFF"},
        TrimCase{"zero_byte_stays", std::string(" \0 ", 3), WhiteSpace, std::string("\0 ", 2),
                 std::string(" \0", 2), std::string("\0", 1)}),
    [](const ::testing::TestParamInfo<TrimCase>& named) { return std::string(named.param.what); });

struct CaseFoldCase {
    std::string text;
    std::string upper;
};

class UpperCaseTest : public ::testing::TestWithParam<CaseFoldCase> {};

// Comparing in both orders catches a comparison that folds just one of its two arguments.
TEST_P(UpperCaseTest, ChangesOnlyTheLettersAToZ) {
    EXPECT_EQ(UpperCase(GetParam().text), GetParam().upper);
    EXPECT_TRUE(EqualIgnoringCase(GetParam().text, GetParam().upper));
    EXPECT_TRUE(EqualIgnoringCase(GetParam().upper, GetParam().text));
}

// The characters @ [ ` { stand directly before and after the ranges A to Z and a to z, so a bound
// wrong by one would change one of them.
INSTANTIATE_TEST_SUITE_P(Cases, UpperCaseTest,
                         ::testing::Values(CaseFoldCase{"", ""},
                                           CaseFoldCase{"iss (zarya)", "ISS (ZARYA)"},
                                           CaseFoldCase{"az AZ @[`{", "AZ AZ @[`{"},
                                           // Code page 437's "é" and "É" stay apart.
                                           CaseFoldCase{"caf\x82", "CAF\x82"},
                                           CaseFoldCase{"lpt1:", "LPT1:"}));

TEST(EqualIgnoringCaseTest, TellsDifferentTextsApart) {
    // A text that is the start of a longer one is not equal to it; even a single trailing blank
    // counts.
    EXPECT_FALSE(EqualIgnoringCase("ISS", "ISS "));
    EXPECT_FALSE(EqualIgnoringCase("caf\x82", "caf\x90"));  // "é" and "É"
    EXPECT_FALSE(EqualIgnoringCase("@", "`"));              // 32 apart, no letters
    EXPECT_FALSE(EqualIgnoringCase("[", "{"));
    EXPECT_FALSE(EqualIgnoringCase("", "a"));
}

TEST(DigitTest, OnlyZeroToNine) {
    // The counter is an int because a char could not reach 256. The cast covers every byte value,
    // including those that are negative where char is signed.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(IsDigit(static_cast<char>(c)), c >= '0' && c <= '9') << c;
    EXPECT_TRUE(AllDigits("0123456789"));
    // No characters means none that fails, so a caller that needs a number must check for the
    // empty text itself.
    EXPECT_TRUE(AllDigits(""));
    EXPECT_FALSE(AllDigits("2554 4"));
    EXPECT_FALSE(AllDigits("+1"));
    EXPECT_FALSE(AllDigits("1\xFD"));  // code page 437's "²"
}

}  // namespace
}  // namespace velmo
