#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace velmo {
namespace {

struct CommandLineCase {
    std::vector<std::string_view> arguments;
    CommandLineRequest request;
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ArgumentsAskForOneRequest) {
    EXPECT_EQ(ReadCommandLine(GetParam().arguments), GetParam().request);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(CommandLineCase{{}, CommandLineRequest::Run},
                    CommandLineCase{{"--help"}, CommandLineRequest::ShowHelp},
                    CommandLineCase{{"--version"}, CommandLineRequest::ShowVersion},
                    CommandLineCase{{"--HELP"}, CommandLineRequest::Refuse},
                    CommandLineCase{{"-h"}, CommandLineRequest::Refuse},
                    CommandLineCase{{"--help="}, CommandLineRequest::Refuse},
                    CommandLineCase{{""}, CommandLineRequest::Refuse},
                    CommandLineCase{{"BULLETIN.TXT"}, CommandLineRequest::Refuse},
                    CommandLineCase{{"--help", "--version"}, CommandLineRequest::Refuse},
                    CommandLineCase{{"--version", "x"}, CommandLineRequest::Refuse}));

TEST(CommandLineTextTest, VersionLineNamesTheProgramAndItsVersion) {
    EXPECT_EQ(VersionLine(), "velmo 1.0\n");
}

TEST(CommandLineTextTest, UsageTextShowsBothOptionsAndEndsWithALineEnd) {
    const std::string usage = UsageText();
    EXPECT_EQ(usage.rfind("Usage: velmo [--help | --version]\n", 0), 0u);
    EXPECT_NE(usage.find("  --help "), std::string::npos);
    EXPECT_NE(usage.find("  --version "), std::string::npos);
    EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLineTextTest, RefusalLineNamesTheRefusedArgumentOrTheirNumber) {
    const std::vector<std::string_view> one{"-x"};
    const std::vector<std::string_view> two{"--help", "--version"};
    EXPECT_EQ(RefusalLine(one), "velmo: unrecognised argument '-x'\n");
    EXPECT_EQ(RefusalLine(two), "velmo: too many arguments\n");
}

}  // namespace
}  // namespace velmo
