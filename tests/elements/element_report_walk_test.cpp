/*
 * Runs small report layouts through ReportWalk into a sink that only keeps a record, and compares
 * that record with a string worked out by hand. A layout is a constant array handed over as a
 * template argument, so Walked is instantiated separately for each one. Both layouts are walked in
 * both ways, WalkAll and WalkFrom, and the two records must agree. The arithmetic of a single move
 * is checked apart from the walk through TabMoveTo.
 */
#include "elements/element_report_walk.h"

#include <gtest/gtest.h>

#include <string>

#include "elements/report_clock.h"
#include "support/stand_ins.h"

namespace velmo {
namespace {

using namespace report_pieces;

// What the walk handed on: texts in brackets, blanks as a count, line ends as "|".
struct RecordingSink {
    // Counts are appended without a separator, so "30" in an expected string is a move of 3 blanks
    // and then one of 0, not thirty.
    std::string record;
    void Text(std::string_view text) { record += "[" + std::string(text) + "]"; }
    void Blanks(int count) { record += std::to_string(count); }
    void EndLine() { record += "|"; }
};

constexpr ReportPiece Moves[] = {
    Text("ABCDEFGHIJ"),
    TabTo(5),  // past the column: a line end first
    Field(&ElementSet::SatelliteName),
    TabTo(10),  // control characters take no column
    TabTo(10),  // already there
    TabTo(0),
    Text("X"),
    TabTo(-3),  // below 1 means column 1
    End,
};

constexpr ReportPiece NameRow[] = {
    Field(&ElementSet::SatelliteName), NameRowTabTo(5), Text("L"), NameRowTabTo(8), End,
};

template <const auto& Layout>
std::string Walked(const std::string& name, bool asTheProgramRuns = false) {
    ElementSet set;
    set.SatelliteName = name;
    testing::FixedClock fixedClock;
    ReportClock clock(fixedClock);
    ReportValues values(set, EarthConstants, clock);
    RecordingSink sink;
    ReportWalk<RecordingSink, Layout> walk(sink, set, values);
    if (asTheProgramRuns)
        walk.WalkFrom(0, std::size(Layout));
    else
        walk.WalkAll();
    return sink.record;
}

TEST(ReportWalkTest, MovesCountThePrintColumnAsAPrintListsTabDoes) {
    // The ten letters leave the print column at 11, so TabTo(5) ends the line and gives 4 blanks.
    // The name starts at 5 and only X and Y advance the column, to 7, which leaves 3 blanks to
    // column 10.
    EXPECT_EQ(Walked<Moves>("\x01\x02XY"), "[ABCDEFGHIJ]|4[\x01\x02XY]30|0[X]|0|");
    EXPECT_EQ(Walked<Moves>("\x01\x02XY", true), Walked<Moves>("\x01\x02XY"));
}

// At least one blank must follow the name. ABCD leaves the print column at 5, so the first move
// goes to 6 and the second shifts by the same 1. ABCDEFG leaves it at 8, a shift of 4.
TEST(ReportWalkTest, ALongNamePushesEveryNameRowMoveAfterItByTheSameColumns) {
    EXPECT_EQ(Walked<NameRow>("AB"), "[AB]2[L]2|");            // columns 5 and 8
    EXPECT_EQ(Walked<NameRow>("ABC"), "[ABC]1[L]2|");          // one blank before column 5
    EXPECT_EQ(Walked<NameRow>("ABCD"), "[ABCD]1[L]2|");        // pushed to 6 and 9
    EXPECT_EQ(Walked<NameRow>("ABCDEFG"), "[ABCDEFG]1[L]2|");  // pushed to 9 and 12
    EXPECT_EQ(Walked<NameRow>("ABCDEFG\x01\x02"), "[ABCDEFG\x01\x02]1[L]2|");
    EXPECT_EQ(Walked<NameRow>("ABCDEFG", true), Walked<NameRow>("ABCDEFG"));
}

TEST(ReportWalkTest, TabMoveToGivesTheBlanksOrALineEndFirst) {
    struct Case {
        int from;
        int column;
        bool lineEndFirst;
        int blanks;
    };
    for (Case c : {Case{1, 5, false, 4}, Case{5, 5, false, 0}, Case{6, 5, true, 4},
                   Case{3, 0, true, 0}, Case{1, -7, false, 0}, Case{1, 90, false, 89}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.column));
        TabMove move = TabMoveTo(c.from, c.column);
        EXPECT_EQ(move.lineEndFirst, c.lineEndFirst);
        EXPECT_EQ(move.blanks, c.blanks);
    }
}

}  // namespace
}  // namespace velmo
