/*
 * Checks how CutAnswerField takes the first field from a typed line and tells whether the line
 * ended with it. Blanks, tabs and line feeds before the field go, but after an unquoted one just
 * spaces do, so "word \t " keeps its tab.
 */
#include "screen/answer_field.h"

#include <gtest/gtest.h>

namespace velmo {
namespace {

struct FieldCase {
    const char* line;
    const char* text;
    // False when something other than blanks follows the field, be it a comma or text after the
    // closing quote; a missing closing quote is still well.
    bool endedWell;
};

class AnswerFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(AnswerFieldTest, CutsOneField) {
    const FieldCase& c = GetParam();
    AnswerField field = CutAnswerField(c.line);
    EXPECT_EQ(field.text, c.text) << '[' << c.line << ']';
    EXPECT_EQ(field.endedWell, c.endedWell) << '[' << c.line << ']';
}

// Quotes count just at the field's start: "a, b " in quotes keeps comma and blank, while a"b"
// keeps its quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerFieldTest,
    ::testing::Values(FieldCase{"", "", true}, FieldCase{"   ", "", true},
                      FieldCase{" \t\n ", "", true}, FieldCase{"word", "word", true},
                      FieldCase{"  word  ", "word", true}, FieldCase{"\"word\"", "word", true},
                      FieldCase{" \"word\"  ", "word", true},
                      FieldCase{"Mixed Case", "Mixed Case", true},
                      FieldCase{"\"no end", "no end", true}, FieldCase{"\"a, b \"", "a, b ", true},
                      FieldCase{"\"  \"", "  ", true}, FieldCase{"\"\"", "", true},
                      FieldCase{"word\t", "word\t", true}, FieldCase{"word \t ", "word \t", true},
                      FieldCase{"\tword", "word", true}, FieldCase{"a\"b\"", "a\"b\"", true},
                      FieldCase{"\"word\"x", "word", false}, FieldCase{"\"word\" x", "word", false},
                      FieldCase{"\"word\",", "word", false}, FieldCase{"a,b", "a", false},
                      FieldCase{"a ,", "a", false}, FieldCase{"a,,b", "a", false},
                      FieldCase{",", "", false}));

}  // namespace
}  // namespace velmo
