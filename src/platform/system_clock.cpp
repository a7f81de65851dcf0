#include "platform/system_clock.h"

#include <time.h>

#include <array>
#include <ctime>

namespace velmo {

namespace {
constexpr long NapNanoseconds = 10'000'000;
}

std::string SystemClock::DateText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%m-%d-%Y", &local);
    return text.data();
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
