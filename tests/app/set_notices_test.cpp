/*
 * Feeds element sets to a SetNotices and compares the lines it tells and whether it reports a
 * stale set. The set itself carries the age, while the two raw lines, passed by pointer, carry the
 * check digits; either source can lead to a notice. Lines told gather in the fixture's string in
 * the order of the calls.
 */
#include "app/set_notices.h"

#include <gtest/gtest.h>

#include <string>

#include "elements/bulletin_sets.h"
#include "elements/set_finder.h"
#include "support/cut_set.h"
#include "support/sample_set.h"

namespace velmo {
namespace {

using testing::Cut;

FoundSet SampleLines(std::string name = "SAMPLESAT") {
    FoundSet found;
    found.name = std::move(name);
    found.lineOne = std::string(testing::SampleLineOne);
    found.lineTwo = std::string(testing::SampleLineTwo);
    return found;
}

class SetNoticesTest : public ::testing::Test {
  protected:
    std::string told;
    ErrorStream errors{[this](std::string_view text) { told += text; }, false};
};

TEST_F(SetNoticesTest, SoundLinesAndNoAgeLimitTellNothing) {
    SetNotices notices(errors, std::nullopt, "05-06-1993");
    const FoundSet lines = SampleLines();
    notices.Note(Cut(lines), &lines);
    // Null lines leave no check digit to look at, so nothing is told.
    notices.Note(Cut(lines), nullptr);
    EXPECT_EQ(told, "");
    EXPECT_FALSE(notices.AnyStale());
}

TEST_F(SetNoticesTest, EachSetWithABadLineGetsOneLineNamingItsFaults) {
    SetNotices notices(errors, std::nullopt, "05-06-1993");
    FoundSet lines = SampleLines();
    // Index 68 is column 69, the check digit; the sound digit here is 5.
    lines.lineTwo[68] = '7';
    notices.Note(Cut(lines), &lines);
    lines.lineOne.resize(68);
    notices.Note(Cut(lines), &lines);
    // Without a name line the set is named by its catalog number.
    lines.name.clear();
    notices.Note(Cut(lines), &lines);
    EXPECT_EQ(told,
              "velmo: SAMPLESAT: line 2 check digit 7, computed 5\n"
              "velmo: SAMPLESAT: line 1 has no check digit, computed 8; line 2 check digit 7, "
              "computed 5\n"
              "velmo: 15427: line 1 has no check digit, computed 8; line 2 check digit 7, "
              "computed 5\n");
    EXPECT_FALSE(notices.AnyStale());
}

TEST_F(SetNoticesTest, ASetOlderThanTheLimitAsTheReportShowsItsAgeIsTold) {
    // The sample set's report shows an age of data of 2.5 days on 05-06-1993.
    const FoundSet lines = SampleLines();
    // The age equals the limit, and only an age above it counts as stale.
    SetNotices within(errors, 2.5, "05-06-1993");
    within.Note(Cut(lines), &lines);
    EXPECT_FALSE(within.AnyStale());
    EXPECT_EQ(told, "");
    SetNotices older(errors, 2.4, "05-06-1993");
    older.Note(Cut(lines), &lines);
    EXPECT_TRUE(older.AnyStale());
    EXPECT_EQ(told, "velmo: SAMPLESAT: data 2.5 days old, more than 2.4\n");
    told.clear();
    // Five days later the age is 2.5 + 5 = 7.5 days. A limit of 0 is still a limit, unlike
    // nullopt, and the age is told without the raw lines.
    SetNotices weekOld(errors, 0, "05-11-1993");
    weekOld.Note(Cut(lines), nullptr);
    EXPECT_EQ(told, "velmo: SAMPLESAT: data 7.5 days old, more than 0\n");
}

}  // namespace
}  // namespace velmo
