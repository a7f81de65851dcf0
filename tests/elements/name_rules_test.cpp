/*
 * Checks how a satellite name becomes a key for comparison, how a name is taken from a line, and
 * how a name line is told from an element line by its length. All three set a leading "0 " aside
 * first. After that the key is cut to eleven characters, loses its leading blanks and is
 * upper-cased, while the name is only cut. The last test applies the line rules to a whole
 * catalogue dump and is skipped when the dump is absent.
 */
#include "elements/name_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/bulletins.h"

namespace velmo {
namespace {

struct KeyCase {
    const char* text;
    const char* key;
};

class NameKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NameKeyTest, KeysOnTheFirstElevenCharactersUpperCased) {
    EXPECT_EQ(NameKey(GetParam().text), GetParam().key) << GetParam().text;
}

// The key is compared whole, so one character more at the end or one less at the start must fail.
TEST_P(NameKeyTest, HasNameKeyAnswersForTheKeyAndOnlyForIt) {
    std::string key = GetParam().key;
    EXPECT_TRUE(HasNameKey(GetParam().text, key)) << GetParam().text;
    EXPECT_FALSE(HasNameKey(GetParam().text, key + "X")) << GetParam().text;
    if (!key.empty()) {
        EXPECT_FALSE(HasNameKey(GetParam().text, key.substr(1))) << GetParam().text;
        std::string lower = key;
        // Flipping this bit changes the case of a letter and turns any other character into a
        // different one, so lower differs from key and the expected answer is false. For
        // "SAMPLESAT E" the question is asked with a small e, which shows that the caller must
        // pass a key already upper-cased.
        lower.back() = static_cast<char>(lower.back() ^ 0x20);
        EXPECT_EQ(HasNameKey(GetParam().text, lower), lower == key) << GetParam().text;
    }
}

// The "0 " goes before the eleven characters are counted, so "0 ISS (ZARYA)" keeps its whole name.
// It has to be one zero and a blank: "0", "0ISS" and "00 ISS" stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Keys, NameKeyTest,
    ::testing::Values(KeyCase{"samplesat extra", "SAMPLESAT E"}, KeyCase{"SAMPLESAT", "SAMPLESAT"},
                      KeyCase{"Sat-1 (b)", "SAT-1 (B)"}, KeyCase{"ABCDEFGHIJ KL", "ABCDEFGHIJ "},
                      KeyCase{"", ""}, KeyCase{"   ", ""},
                      // Leading blanks go after the cut, so they take key places.
                      KeyCase{"   abcdefghijkl", "ABCDEFGH"},
                      // Tabs are not blanks; letters outside a-z stay as they are.
                      KeyCase{"\tiss", "\tISS"}, KeyCase{"caf\x82 \xe1z", "CAF\x82 \xe1Z"},
                      // The "0 " of three-line catalogue dumps is not part of the name.
                      KeyCase{"0 ISS (ZARYA)", "ISS (ZARYA)"},
                      KeyCase{"0 vanguard 1", "VANGUARD 1"}, KeyCase{"0  ISS", "ISS"},
                      KeyCase{"0", "0"}, KeyCase{"0ISS", "0ISS"}, KeyCase{"00 ISS", "00 ISS"},
                      KeyCase{"1 25544U 98067A", "1 25544U 98"},
                      KeyCase{"2 25544  51.6337", "2 25544  51"}));

TEST(NameFromLine, KeepsTheFirstElevenCharactersUnchanged) {
    EXPECT_EQ(NameFromLine("iss (zarya)             "), "iss (zarya)");
    EXPECT_EQ(NameFromLine("  Hubble Space Telescope"), "  Hubble Sp");
    EXPECT_EQ(NameFromLine("POISK"), "POISK");
    EXPECT_EQ(NameFromLine(""), "");
    EXPECT_EQ(NameFromLine("0 STARLINK-1007"), "STARLINK-10");
}

struct LineCase {
    std::string text;
    bool isName;
};

class IsNameLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(IsNameLineTest, TakesTextsShorterThanTheLimitAsNames) {
    EXPECT_EQ(IsNameLine(GetParam().text), GetParam().isName) << "[" << GetParam().text << "]";
}

// The limit lies between 24 and 25 characters, not counting a leading "0 ": with it, 26 characters
// still pass and 27 do not.
INSTANTIATE_TEST_SUITE_P(
    Lengths, IsNameLineTest,
    ::testing::Values(
        LineCase{"", true}, LineCase{std::string(19, 'A'), true},
        LineCase{std::string(20, 'A'), true}, LineCase{std::string(24, 'A'), true},
        LineCase{std::string(25, 'A'), false}, LineCase{"0 " + std::string(24, 'A'), true},
        LineCase{"0 " + std::string(25, 'A'), false},
        LineCase{"1 25544U 98067A   26150.51748228  .00011776  00000+0  21767-3 0  9998", false},
        LineCase{"2 25544  51.6337  27.5746 0007245 114.7080 245.4664 15.49496548569014", false}));

// Lines as the field reader yields them: without the line end and the blanks
// around the text.
std::string Trimmed(std::string line) {
    // std::getline splits at the line feed only, so a CR LF file leaves a CR here that would count
    // towards the length. A line of nothing but blanks and CRs becomes empty.
    size_t end = line.find_last_not_of(" \r");
    line.erase(end == std::string::npos ? 0 : end + 1);
    size_t start = line.find_first_not_of(' ');
    return start == std::string::npos ? "" : line.substr(start);
}

TEST(NameRules, EveryNameOfACatalogueDumpIsANameLineAndNoElementLineIs) {
    auto path = testing::SharedBulletinPath("catalog-spacetrack-3le-2022.txt");
    if (!path)
        GTEST_SKIP() << "shared bulletins not present";
    std::ifstream file(*path);
    std::string line;
    int names = 0;
    for (int number = 0; std::getline(file, line); ++number) {
        std::string text = Trimmed(line);
        bool isNameLine = number % 3 == 0;
        ASSERT_EQ(IsNameLine(text), isNameLine) << "[" << text << "]";
        if (isNameLine) {
            ASSERT_EQ(NameFromLine(text), text.substr(2, NameWidth));
            ++names;
        }
    }
    // Without this count an unreadable or shortened file would pass, since the loop would simply
    // check fewer lines or none.
    EXPECT_EQ(names, 24132);
}

}  // namespace
}  // namespace velmo
