/*
 * Moves a hand-set clock forward, feeds a RunProgress counts or texts, and compares the exact
 * characters that reach the error stream. The fixture gathers those characters in one string,
 * which a test clears between steps to see a single redraw. The clock and the stream are shared
 * with the progress object, so the order of clock step and call decides what is drawn.
 */
#include "app/run_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "support/stand_ins.h"

namespace velmo {
namespace {

class RunProgressTest : public ::testing::Test {
  protected:
    testing::FixedClock clock;
    std::string written;
    // The lambda appends to written, which is declared before errors and so outlives it.
    ErrorStream errors{[this](std::string_view text) { written += text; }, true};
};

TEST_F(RunProgressTest, NothingShowsInTheFirstHalfSecond) {
    RunProgress progress(clock, errors, 1000);
    clock.seconds += 0.49;
    progress.Update(3, 100);
    progress.Erase();
    EXPECT_EQ(written, "");
}

TEST_F(RunProgressTest, ALongRunShowsSetsAndShareAndErasesTheLineAtTheEnd) {
    const std::string Line = "velmo: 12 sets written, 45% of the bulletin read";
    {
        RunProgress progress(clock, errors, 1000);
        clock.seconds += 0.5;
        // 455 of 1000 is 45.5%, shown as 45%: the share is cut, not rounded.
        progress.Update(12, 455);
        EXPECT_EQ(written, "\r" + Line);
        written.clear();
    }
    // Leaving the scope erased the line: back to column 1, blanks over its whole length, back
    // again.
    EXPECT_EQ(written, "\r" + std::string(Line.size(), ' ') + "\r");
}

TEST_F(RunProgressTest, TheLineIsRedrawnAtMostTenTimesASecondAndCoversALongerOne) {
    RunProgress progress(clock, errors, 200);
    clock.seconds += 1;
    progress.Update(100, 100);
    clock.seconds += 0.05;
    progress.Update(101, 110);
    EXPECT_EQ(written, "\rvelmo: 100 sets written, 50% of the bulletin read");
    written.clear();
    // 0.05 + 0.06 is 0.11 seconds since the last drawing, past the tenth.
    clock.seconds += 0.06;
    progress.Update(1, 200);
    // This line is two characters shorter than the one before, so two blanks cover the rest.
    EXPECT_EQ(written, "\rvelmo: 1 set written, 100% of the bulletin read  ");
}

TEST_F(RunProgressTest, ATextOfTheCallersIsPacedAndCoveredAsTheRunsLineIs) {
    {
        RunProgress progress(clock, errors, 0);
        clock.seconds += 0.4;
        progress.Show("velmo: 100 bytes received");
        EXPECT_EQ(written, "");
        clock.seconds += 0.1;
        progress.Show("velmo: 1000 bytes received");
        clock.seconds += 0.05;
        progress.Show("velmo: 2000 bytes received");
        EXPECT_EQ(written, "\rvelmo: 1000 bytes received");
        written.clear();
        clock.seconds += 0.06;
        progress.Show("velmo: 9 bytes received");
        EXPECT_EQ(written, "\rvelmo: 9 bytes received   ");
        written.clear();
    }
    EXPECT_EQ(written, "\r" + std::string(26, ' ') + "\r");
}

TEST_F(RunProgressTest, NothingAtAllWhenStandardErrorIsNoTerminal) {
    errors.isTerminal = false;
    RunProgress progress(clock, errors, 1000);
    clock.seconds += 5;
    progress.Update(3, 100);
    progress.Erase();
    EXPECT_EQ(written, "");
}

TEST(ProgressTextTest, ABulletinOfUnknownLengthShowsNoShare) {
    // A pipe's length is 0 until its end.
    EXPECT_EQ(ProgressText(0, 0, 0), "velmo: 0 sets written");
    EXPECT_EQ(ProgressText(12, 5000, 0), "velmo: 12 sets written");
}

}  // namespace
}  // namespace velmo
