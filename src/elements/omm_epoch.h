#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmo {

// An epoch in the two-line form.
struct TwoLineEpoch {
    std::string Year;  // the last two digits of the year: "26"
    std::string Day;   // day of the year, "." and 8 decimals of the day: "250.61208626"
};

// Reads an OMM epoch, "2026-09-07T14:41:24.252864" or with the day of the year
// ("2026-250T14:41:24.252864"), any number of decimals of the second, an optional "Z".
// The fraction of the day is rounded to 8 decimals from the time as a whole number
// of the text's smallest unit, so it is exact; a day that rounds up to its end gives
// the next day. nullopt for any other text or a date or time out of range.
std::optional<TwoLineEpoch> TwoLineEpochOf(std::string_view text);

// The same written into `year` and `day`, reusing their storage; false, with them
// partly written, where TwoLineEpochOf gives nullopt.
bool TwoLineEpochInto(std::string_view text, std::string& year, std::string& day);

}  // namespace velmo
