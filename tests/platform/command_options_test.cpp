/*
 * Runs short argument lists through ParseOptions against one small table and checks what comes
 * back: the options, each as an index into that table with its value, the operands, and a refusal
 * text that is absent on success.
 */
#include "platform/command_options.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace velmo {
namespace {

// Two options that share a start, so that an abbreviation can be ambiguous.
constexpr OptionSpec Specs[] = {
    {"report", 'r', false},
    {"refresh", 'f', false},
    {"output", 'o', true},
};

ParsedOptions Parse(std::vector<std::string_view> arguments) {
    return ParseOptions(arguments, Specs);
}

TEST(CommandOptionsTest, OptionsComeInTheirOrderWithTheirValuesAndOperandsApart) {
    // "--rep" is enough for report, since refresh differs at the third letter. In "-fo=y" f takes
    // no value, so o follows in the same word and takes the rest, "=y", with its equals sign.
    // After "--" even "-r" is an operand.
    const ParsedOptions parsed = Parse({"a", "--rep", "-o", "x", "b", "-fo=y", "--", "-r"});
    ASSERT_EQ(parsed.refusal, std::nullopt);
    ASSERT_EQ(parsed.options.size(), 4u);
    EXPECT_EQ(parsed.options[0].spec, 0u);
    EXPECT_EQ(parsed.options[1].spec, 2u);
    EXPECT_EQ(parsed.options[1].value, "x");
    EXPECT_EQ(parsed.options[2].spec, 1u);
    EXPECT_EQ(parsed.options[3].spec, 2u);
    EXPECT_EQ(parsed.options[3].value, "=y");
    EXPECT_EQ(parsed.operands, (std::vector<std::string>{"a", "b", "-r"}));
}

TEST(CommandOptionsTest, AnAmbiguousStartListsWhatItCouldMean) {
    EXPECT_EQ(Parse({"--re"}).refusal,
              "option '--re' is ambiguous; possibilities: '--report' '--refresh'");
    // One more letter settles it: of the three names only refresh starts with "ref".
    EXPECT_EQ(Parse({"--ref"}).refusal, std::nullopt);
}

TEST(CommandOptionsTest, EachReadingStartsAfresh) {
    // getopt keeps its place between calls unless told to start again.
    EXPECT_TRUE(Parse({"-x"}).refusal.has_value());
    const ParsedOptions parsed = Parse({"-r"});
    EXPECT_EQ(parsed.refusal, std::nullopt);
    ASSERT_EQ(parsed.options.size(), 1u);
    EXPECT_EQ(parsed.options[0].spec, 0u);
}

TEST(CommandOptionsTest, ALoneHyphenIsAnOperand) {
    // The first hyphen is the value that -o needs; the second has no option waiting for it.
    const ParsedOptions parsed = Parse({"-o", "-", "-"});
    EXPECT_EQ(parsed.options.at(0).value, "-");
    EXPECT_EQ(parsed.operands, std::vector<std::string>{"-"});
}

}  // namespace
}  // namespace velmo
