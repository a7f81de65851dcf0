// Date texts through DateToDayNumber, and the day number back through
// DayNumberToDate: every text gives a day number or InvalidDayNumber, and every
// day number in the dated range comes back from its own date.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "elements/day_numbers.h"
#include "fuzz_check.h"

using velmo::fuzzing::Require;

namespace {
constexpr size_t MaxInput = 64;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxInput)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int16_t number = velmo::DateToDayNumber(text);
    const std::string date = velmo::DayNumberToDate(number);
    Require(date.size() == 10, "a date text has 10 characters");
    const bool dated = number >= velmo::FirstDatedDayNumber && number <= velmo::LastDatedDayNumber;
    if (!dated) {
        Require(date == std::string(10, '%'), "an undated number gives ten %");
        return 0;
    }
    Require(date[2] == '-' && date[5] == '-', "the date reads MM-DD-YYYY");
    Require(velmo::DateToDayNumber(date) == number, "the date gives its day number back");
    return 0;
}
