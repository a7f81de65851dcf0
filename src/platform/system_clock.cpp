#include "platform/system_clock.h"

#include <time.h>

#include <array>
#include <ctime>

namespace velmo {

namespace {
constexpr long NapNanoseconds = 10'000'000;
}

std::string SystemClock::DateText() {
    // The date is worked out once a second: within one second of the system time
    // it cannot change.
    const std::time_t now = std::time(nullptr);
    if (now == dateSecond_ && !dateText_.empty())
        return dateText_;
    dateSecond_ = now;
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%m-%d-%Y", &local);
    dateText_ = text.data();
    return dateText_;
}

double SystemClock::MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void SystemClock::Nap() {
    const timespec nap{0, NapNanoseconds};
    nanosleep(&nap, nullptr);
}

}  // namespace velmo
