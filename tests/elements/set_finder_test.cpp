/*
 * Feeds bulletin lines one at a time to a SetFinder and checks which sets come out and under which
 * names. The finder carries state from line to line, so each case is a whole sequence given to a
 * fresh finder. Small hand-made bulletins cover headers, missing names and broken sets. A full
 * catalogue dump then checks the same behaviour at scale, where every third line must complete a
 * set.
 */
#include "elements/set_finder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/bulletins.h"
#include "support/sample_set.h"

namespace velmo {
namespace {

// Element lines 1 and 2 of the sample set under another catalog number.
std::string One(std::string_view catalog) {
    // The catalog number sits at offset 2 and is five characters wide. A number given here must be
    // padded to five, as in "    5", or every later column of the line would shift.
    std::string line(testing::SampleLineOne);
    return line.replace(2, 5, catalog);
}
std::string Two(std::string_view catalog) {
    std::string line(testing::SampleLineTwo);
    return line.replace(2, 5, catalog);
}

// A set as found: its name and the catalog number of its lines.
struct Found {
    // The defaulted equality lets whole lists of sets be compared in one expectation.
    std::string name;
    std::string catalog;
    bool operator==(const Found&) const = default;
};

// GoogleTest finds this operator through the type's namespace and uses it to print readable sets
// when the lists differ. The brackets make an empty name or stray blanks visible.
std::ostream& operator<<(std::ostream& out, const Found& found) {
    return out << "[" << found.name << "] " << found.catalog;
}

// The text in `what` becomes the test's name through the generator at the end of the suite, so it
// must be unique and made of letters, digits and underscores.
struct FinderCase {
    const char* what;
    std::vector<std::string> lines;
    std::vector<Found> sets;
};

class SetFinderTest : public ::testing::TestWithParam<FinderCase> {};

TEST_P(SetFinderTest, FindsEverySetWithItsNameLine) {
    SetFinder finder;
    std::vector<Found> sets;
    for (const std::string& line : GetParam().lines) {
        // Take answers null for a line that does not complete a set. When it does answer, the name
        // and number are copied out before the next line is taken, so the test does not depend on
        // how long the answer stays valid.
        if (const FoundSet* found = finder.Take(line)) {
            // The lines are given whole, as read.
            EXPECT_EQ(found->lineOne.substr(2, 5), found->lineTwo.substr(2, 5));
            EXPECT_TRUE(found->lineOne.starts_with("1 "));
            sets.push_back({found->name, found->lineOne.substr(2, 5)});
        }
    }
    // Comparing the lists after the last line catches missing sets, extra sets and a wrong order
    // alike.
    EXPECT_EQ(sets, GetParam().sets);
}

// These two lines have the layout of element lines but letters where the epoch and the mean motion
// belong. They stand next to each other in the header case, so a finder that looked only at the
// line number would report a set with the number AAAAA.
const std::string KeyOne = "1 AAAAAU 00  0  0 BBBBB.BBBBBBBB  .CCCCCCCC  00000-0  00000-0 0  DDDZ";
const std::string KeyTwo = "2 AAAAA EEE.EEEE FFF.FFFF GGGGGGG HHH.HHHH III.IIII JJ.JJJJJJJJKKKKKZ";

// The epoch begins at offset 18. Only as many characters as the new text has are overwritten, so
// the columns behind it stay in place.
std::string WithEpoch(std::string line, std::string_view epoch) {
    return line.replace(18, epoch.size(), epoch);
}
// The mean motion begins at offset 52. Both texts used below are 11 characters long and fill the
// field exactly, so only its content makes the line bad.
std::string WithMeanMotion(std::string line, std::string_view meanMotion) {
    return line.replace(52, meanMotion.size(), meanMotion);
}

INSTANTIATE_TEST_SUITE_P(
    Bulletins, SetFinderTest,
    ::testing::Values(
        FinderCase{"ThreeLineSets",
                   {"ALPHA", One("00001"), Two("00001"), "BRAVO", One("00002"), Two("00002")},
                   {{"ALPHA", "00001"}, {"BRAVO", "00002"}}},
        FinderCase{"AmsatHeaderWithItsKeyTemplate",
                   {"SB KEPS @ AMSAT  $ORB18228.N",
                    "2Line Orbital Elements 18228.AMSAT",
                    "",
                    "HR AMSAT ORBITAL ELEMENTS FOR AMATEUR SATELLITES IN NASA FORMAT",
                    "FROM WA5QGD FORT WORTH",
                    "TX August 16",
                    "2018",
                    "BID: ORB18228.N",
                    "",
                    "DECODE 2-LINE ELSETS WITH THE FOLLOWING KEY:",
                    KeyOne,
                    KeyTwo,
                    "KEY: A-CATALOGNUM B-EPOCHTIME C-DECAY D-ELSETNUM E-INCLINATION F-RAAN",
                    "G-ECCENTRICITY H-ARGPERIGEE I-MNANOM J-MNMOTION K-ORBITNUM Z-CHECKSUM",
                    "",
                    "TO ALL RADIO AMATEURS BT",
                    "",
                    "AO-07",
                    One("07530"),
                    Two("07530"),
                    "UO-11",
                    One("14781"),
                    Two("14781"),
                    "/EX"},
                   {{"AO-07", "07530"}, {"UO-11", "14781"}}},
        FinderCase{"CommentsAndBlankLines",
                   {"# active satellites", "# from a mirror", "", "ALPHA", One("00001"),
                    Two("00001"), "", "", "BRAVO", One("00002"), Two("00002"), ""},
                   {{"ALPHA", "00001"}, {"BRAVO", "00002"}}},
        FinderCase{"BlankLineDirectlyBeforeLineOneIsAnEmptyName",
                   {"ALPHA", "", One("00001"), Two("00001")},
                   {{"", "00001"}}},
        FinderCase{
            "NoNameLines",
            {One("00001"), Two("00001"), One("00002"), Two("00002"), One("00003"), Two("00003")},
            {{"", "00001"}, {"", "00002"}, {"", "00003"}}},
        FinderCase{"HeaderBeforeSetsWithoutNames",
                   {"TLE LATEST", One("00001"), Two("00001"), One("00002"), Two("00002")},
                   {{"TLE LATEST", "00001"}, {"", "00002"}}},
        FinderCase{"ZeroMarkedNames",
                   {"0 STARLINK-1007", One("44713"), Two("44713"), "0 VANGUARD 1", One("    5"),
                    Two("    5")},
                   {{"STARLINK-1007", "44713"}, {"VANGUARD 1", "    5"}}},
        FinderCase{"NamesOf24CharactersAndMore",
                   {"ABCDEFGHIJKLMNOPQRSTUVWX", One("00001"), Two("00001"),
                    "0 STARLINK-34713 FAR TOO LONG A NAME", One("00002"), Two("00002"),
                    "SL-16 R/B               X", One("00003"), Two("00003")},
                   {{"ABCDEFGHIJKLMNOPQRSTUVWX", "00001"},
                    {"STARLINK-34713 FAR TOO L", "00002"},
                    {"SL-16 R/B", "00003"}}},
        FinderCase{"BlankPaddedEpochDays",
                   {"ALPHA", WithEpoch(One("00001"), "18 70.88714929"), Two("00001"), "BRAVO",
                    WithEpoch(One("00002"), "18  7.88714929"), Two("00002")},
                   {{"ALPHA", "00001"}, {"BRAVO", "00002"}}},
        FinderCase{"BrokenSetsAmongGoodOnes",
                   {"ALPHA", One("00001"), Two("00001"),
                    // line 1 without its line 2
                    "LONELY", One("00002"),
                    // line 2 after something else
                    "BRAVO", One("00003"), Two("00003"), "JUNK", Two("00004"),
                    // line 1 with text between it and line 2
                    "SPLIT", One("00005"), "NOTE", Two("00005"),
                    // line 2 whose mean motion is no number
                    "BROKEN", One("00006"), WithMeanMotion(Two("00006"), "14.1234x678"), "CHARLIE",
                    One("00007"), Two("00007")},
                   {{"ALPHA", "00001"}, {"BRAVO", "00003"}, {"CHARLIE", "00007"}}},
        FinderCase{"LineOneAfterALineOneHasNoName",
                   {"ALPHA", One("00001"), One("00002"), Two("00002")},
                   {{"", "00002"}}},
        FinderCase{"LineBeginningLikeAnElementLineIsNoName",
                   {"1 WEB", One("00001"), Two("00001"), "2 WEB", One("00002"), Two("00002")},
                   {{"", "00001"}, {"", "00002"}}},
        FinderCase{"LineTwoOfABrokenSetIsNoName",
                   {"ALPHA", One("00001"), WithMeanMotion(Two("00001"), "JJ.JJJJJJJJ"),
                    One("00002"), Two("00002")},
                   {{"", "00002"}}},
        FinderCase{"LineTwoTwiceGivesOneSet",
                   {"ALPHA", One("00001"), Two("00001"), Two("00001")},
                   {{"ALPHA", "00001"}}},
        FinderCase{"NameLinesOnly", {"ALPHA", "BRAVO", "CHARLIE", ""}, {}}),
    [](const ::testing::TestParamInfo<FinderCase>& param) { return param.param.what; });

// Lines as the field reader yields them: without the line end and the blanks
// around the text.
std::string Trimmed(std::string line) {
    // The carriage return is stripped too, because getline removes only the newline and a file
    // with CRLF line ends would keep it. A line of nothing but blanks becomes empty.
    size_t end = line.find_last_not_of(" \r");
    line.erase(end == std::string::npos ? 0 : end + 1);
    size_t start = line.find_first_not_of(' ');
    return start == std::string::npos ? "" : line.substr(start);
}

TEST(SetFinderOfACatalogueDump, EveryThreeLinesAreASetUnderTheNameLessItsMark) {
    auto path = testing::SharedBulletinPath("catalog-spacetrack-3le-2022.txt");
    // The dump is optional test data, so its absence skips the test and does not fail it.
    if (!path)
        GTEST_SKIP() << "shared bulletins not present";
    std::ifstream file(*path);
    SetFinder finder;
    std::string name;
    int sets = 0;
    int number = 0;
    for (std::string line; std::getline(file, line); ++number) {
        std::string text = Trimmed(line);
        if (number % 3 == 0)
            name = text;
        const FoundSet* found = finder.Take(text);
        // This checks both directions: a set must appear on each third line and on no other.
        ASSERT_EQ(found != nullptr, number % 3 == 2) << "line " << number + 1;
        if (!found)
            continue;
        // The mark must be there before the next step cuts it off. The check also guarantees the
        // two characters that substr(2, 24) needs to start inside the text.
        ASSERT_TRUE(name.starts_with("0 ")) << name;
        std::string expected = name.substr(2, 24);
        // The cut at 24 characters can end in blanks, and the finder's names carry none at the
        // end. If only blanks are left, npos + 1 wraps to 0 and the whole text is erased.
        expected.erase(expected.find_last_not_of(' ') + 1);
        ASSERT_EQ(found->name, expected);
        ++sets;
    }
    // The exact count also fails on a dump that is empty or cut short, which the loop alone would
    // accept.
    EXPECT_EQ(sets, 24132);
}

}  // namespace
}  // namespace velmo
