#pragma once

#include <chrono>
#include <cstdint>

namespace velmo {

// A moment of the system clock split into its UTC calendar fields, for the texts that
// spell a time (the report's epoch, HTTP dates, the download's "not modified since").
struct UtcTime {
    int year = 0;
    unsigned month = 0;    // 1 to 12
    unsigned day = 0;      // 1 to 31
    unsigned weekday = 0;  // 0 Sunday to 6 Saturday
    int hour = 0;
    int minute = 0;
    int second = 0;
    long long microsecond = 0;
};

inline UtcTime UtcTimeOf(std::chrono::sys_time<std::chrono::microseconds> moment) {
    using namespace std::chrono;
    const sys_days date = floor<days>(moment);
    const year_month_day calendar{date};
    const hh_mm_ss clock{moment - date};
    return {static_cast<int>(calendar.year()),
            static_cast<unsigned>(calendar.month()),
            static_cast<unsigned>(calendar.day()),
            weekday{date}.c_encoding(),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count()),
            static_cast<long long>(clock.subseconds().count())};
}

inline UtcTime UtcTimeOfSeconds(int64_t secondsSinceEpoch) {
    return UtcTimeOf(std::chrono::sys_seconds{std::chrono::seconds{secondsSinceEpoch}});
}

}  // namespace velmo
