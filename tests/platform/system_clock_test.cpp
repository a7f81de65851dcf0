/*
 * Compares SystemClock with the C library's local date and checks that its monotonic time advances
 * over a nap.
 */
#include "platform/system_clock.h"

#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <regex>

namespace velmo {
namespace {

// tm counts months from 0 and years from 1900, hence the two additions.
std::string LocalDateNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900);
    return text.data();
}

TEST(SystemClockTest, DateIsTodayAsMonthDayYear) {
    SystemClock clock;
    // The date is taken on both sides of the call, so a midnight passing in between does not fail
    // the test.
    const std::string before = LocalDateNow();
    const std::string date = clock.DateText();
    const std::string after = LocalDateNow();
    EXPECT_TRUE(std::regex_match(date, std::regex(R"(\d\d-\d\d-\d\d\d\d)"))) << date;
    EXPECT_TRUE(date == before || date == after) << date;
}

TEST(SystemClockTest, MonotonicTimeMovesOnAcrossANap) {
    SystemClock clock;
    const double start = clock.MonotonicSeconds();
    clock.Nap();
    EXPECT_GT(clock.MonotonicSeconds(), start);
}

}  // namespace
}  // namespace velmo
