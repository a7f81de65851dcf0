/*
 * Checks the plain listing in its two steps: ListRow turns one element set into nine texts, and
 * AlignedListing lays such rows out as lines under a header. The row tests start from a sample set
 * cut from its two element lines, while the layout tests use rows written by hand. Missing values
 * travel between the steps as a dash.
 */
#include "app/list_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements/bulletin_sets.h"
#include "elements/set_finder.h"
#include "support/sample_set.h"

namespace velmo {
namespace {

// The sample set of the element-line rules, as its bulletin lines cut it.
ElementSet SampleSet(std::string name = "SAMPLESAT") {
    FoundSet found;
    found.name = std::move(name);
    found.lineOne = std::string(testing::SampleLineOne);
    found.lineTwo = std::string(testing::SampleLineTwo);
    ElementSet set;
    CutSet(found, set);
    return set;
}

TEST(ListRowTest, TheSampleSetShowsWhatItsReportShowsInListUnits) {
    // Its report: 05-03-1993, age 2.5 days as of 05-06-1993, perigee 532. and
    // apogee 543. miles, period 101.958 minutes.
    ListingRow expected = {"15427", "SAMPLESAT", "1993-05-03 10:57:47 UTC",
                           "2.54",  "101.96",    "532",
                           "856",   "543",       "873"};
    // The epoch 10:57:46.57 rounds to 47 seconds, and from there to midnight on 05-06 is 2.54
    // days. The kilometres are not the shown miles converted and rounded: 543 times 1.609344 is
    // 873.9, yet 873 is expected.
    EXPECT_EQ(ListRow(SampleSet(), "05-06-1993"), expected);
}

// One bad field does not drop the row: the catalog number still shows. The bad year costs the
// epoch text, and the zero mean motion costs every column from the period on.
TEST(ListRowTest, ValuesThatCannotBeComputedShowAsADash) {
    ElementSet set = SampleSet();
    set.MeanMotion = "0.00000000";  // a period of 1/0
    set.EpochYear = "9X";
    ListingRow row = ListRow(set, "05-06-1993");
    EXPECT_EQ(row[2], "-");
    // Columns 4 to 8 are the period and the four heights, none of which can be had without a mean
    // motion.
    for (size_t column = 4; column < row.size(); ++column)
        EXPECT_EQ(row[column], "-") << column;
    EXPECT_EQ(row[0], "15427");
}

TEST(AlignedListingTest, ColumnsFitTheWidestTextWithNamesLeftAndNumbersRight) {
    std::vector<ListingRow> rows = {
        {"5", "A", "2026-05-30 12:00:00 UTC", "1.00", "90.00", "200", "322", "210", "338"},
        {"25544", "ISS (ZARYA) LONGER NAME", "-", "-12.50", "100.25", "-", "-", "-", "-"},
    };
    // Each column is as wide as its longest text, header included, with two blanks between
    // columns. The longer name has 23 characters, so Epoch starts 25 after Name. Number stays 6
    // wide although 25544 needs only 5.
    std::vector<std::string> lines = AlignedListing(rows);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "Number  Name                     Epoch                    Age days  Period min  "
              "Perigee mi  Perigee km  Apogee mi  Apogee km");
    EXPECT_EQ(lines[1],
              "5       A                        2026-05-30 12:00:00 UTC      1.00       90.00  "
              "       200         322        210        338");
    EXPECT_EQ(lines[2],
              "25544   ISS (ZARYA) LONGER NAME  -                          -12.50      100.25  "
              "         -           -          -          -");
}

// The mark adds a column to the header and to the marked row only. The unmarked row ends at its
// last number, with no blanks after it.
TEST(AlignedListingTest, AMarkedRowGetsALastColumnOfItsOwn) {
    std::vector<ListingRow> rows = {
        {"5", "A", "-", "1.00", "90.00", "200", "322", "210", "338"},
        {"25544", "B", "-", "1.00", "90.00", "200", "322", "210", "-"},
    };
    std::vector<std::string> lines = AlignedListing(rows, {false, true});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "Number  Name  Epoch  Age days  Period min  Perigee mi  Perigee km  Apogee mi  "
              "Apogee km  !");
    EXPECT_EQ(lines[1],
              "5       A     -          1.00       90.00         200         322        210        "
              "338");
    EXPECT_EQ(
        lines[2],
        "25544   B     -          1.00       90.00         200         322        210          "
        "-  !");
    // Without a marked row the listing is as it always was.
    EXPECT_EQ(AlignedListing(rows, {false, false}), AlignedListing(rows));
    // The header ends with the m of "Apogee km", so neither a mark nor a trailing blank is left
    // when no row is marked.
    EXPECT_EQ(AlignedListing(rows)[0].back(), 'm');
}

TEST(AlignedListingTest, AnEmptyBulletinGivesTheHeaderAlone) {
    EXPECT_EQ(AlignedListing({}),
              std::vector<std::string>{"Number  Name  Epoch  Age days  Period min  Perigee mi  "
                                       "Perigee km  Apogee mi  Apogee km"});
}

}  // namespace
}  // namespace velmo
