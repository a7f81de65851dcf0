#include "elements/check_digit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmo {
namespace {

struct CheckCase {
    std::string line;
    int computed;
    std::optional<int> given;
    const char* fault;  // as told for line 1; nullptr: the line passes
};

class CheckDigitTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckDigitTest, ComputesTheDigitAndComparesItWithColumn69) {
    const CheckCase& expected = GetParam();
    EXPECT_EQ(ComputedCheckDigit(expected.line), expected.computed);
    LineCheck check = CheckElementLine(expected.line);
    EXPECT_EQ(check.computed, expected.computed);
    EXPECT_EQ(check.given, expected.given);
    EXPECT_EQ(check.Passes(), expected.fault == nullptr);
    if (expected.fault != nullptr) {
        EXPECT_EQ(CheckFaultText(1, check), expected.fault);
    }
}

// A line of 68 columns of text and then its column 69.
std::string Line(std::string_view columns, std::string_view last) {
    std::string line(columns);
    line.resize(68, ' ');
    return line + std::string(last);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CheckDigitTest,
    testing::Values(
        // Real lines of a 2026 stations bulletin.
        CheckCase{"1 25544U 98067A   26150.51748228  .00011776  00000+0  21767-3 0  9998", 8, 8,
                  nullptr},
        CheckCase{"2 25544  51.6337  27.5746 0007245 114.7080 245.4664 15.49496548569014", 4, 4,
                  nullptr},
        // Minus signs count 1 each (two here), a plus sign, letters and points 0.
        CheckCase{"1 13777U 83004A   20029.52953267 -.00000118  00000-0 -49936-4 0  9999", 9, 9,
                  nullptr},
        CheckCase{Line("-", "1"), 1, 1, nullptr}, CheckCase{Line("+ABC. xyz", "0"), 0, 0, nullptr},
        CheckCase{Line("99", "8"), 8, 8, nullptr},
        // The bytes beside the digits, and bytes above 127, count 0.
        CheckCase{Line("/:\xb0\xb9\xff-", "1"), 1, 1, nullptr},
        // A wrong digit.
        CheckCase{"2 25544  51.6337  27.5746 0007245 114.7080 245.4664 15.49496548569017", 4, 7,
                  "line 1 check digit 7, computed 4"},
        // A blank or a letter in column 69, and a line that ends before it.
        CheckCase{Line("1 5", " "), 6, std::nullopt, "line 1 has no check digit, computed 6"},
        CheckCase{Line("1 5", "X"), 6, std::nullopt, "line 1 has no check digit, computed 6"},
        CheckCase{"1 13777U 83004A   20029.52953267 -.00000118 00000-0 -49936-4 0  9999", 8,
                  std::nullopt, "line 1 has no check digit, computed 8"},
        CheckCase{"", 0, std::nullopt, "line 1 has no check digit, computed 0"},
        // Columns after 69 count for nothing.
        CheckCase{Line("7", "7") + "999", 7, 7, nullptr}));

// Each column counted by itself, as the format defines the sum.
int CheckDigitOneByOne(std::string_view line) {
    int sum = 0;
    for (size_t column = 1; column < CheckDigitColumn && column <= line.size(); ++column) {
        const char c = line[column - 1];
        sum += c >= '0' && c <= '9' ? c - '0' : c == '-' ? 1 : 0;
    }
    return sum % 10;
}

TEST(CheckDigitTest, EveryColumnCountsOnceWhateverTheLineLength) {
    // A digit, a minus sign or another byte in each column in turn, over lines of
    // every length up to past column 69: no column is counted twice or left out.
    const std::string kinds = "7-x\xf9/:";
    for (size_t length = 0; length <= 80; ++length) {
        for (size_t column = 0; column < length; ++column) {
            for (char kind : kinds) {
                std::string line(length, '3');
                line[column] = kind;
                ASSERT_EQ(ComputedCheckDigit(line), CheckDigitOneByOne(line))
                    << "length " << length << ", column " << column + 1 << " '" << kind << "'";
            }
        }
    }
}

TEST(CheckDigitTest, TheFaultNamesItsLine) {
    LineCheck check{4, 7};
    EXPECT_EQ(CheckFaultText(2, check), "line 2 check digit 7, computed 4");
}

}  // namespace
}  // namespace velmo
