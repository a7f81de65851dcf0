#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "elements/element_set.h"

namespace velmo {

struct FoundSet;

// One value of a set's record: none (a field that cannot be read, or a value that
// cannot be computed), a text, a whole number, a decimal number or a truth.
using RecordValue = std::variant<std::monostate, std::string, long long, double, bool>;

// The names of a record's fields, in their order: the CSV header and the JSON keys
// of the listing.
inline constexpr std::array<std::string_view, 25> RecordFieldNames = {
    "name",
    "catalog_number",
    "classification",
    "international_designator",
    "epoch_year",
    "epoch_day",
    "inclination",
    "ra_of_node",
    "eccentricity",
    "argument_of_perigee",
    "mean_anomaly",
    "mean_motion",
    "mean_motion_dot",
    "mean_motion_ddot",
    "bstar",
    "revolution_number",
    "ephemeris_type",
    "epoch",
    "age_days",
    "period_minutes",
    "perigee_miles",
    "apogee_miles",
    "perigee_km",
    "apogee_km",
    "checksum_ok",
};

// A set's values in the order of RecordFieldNames. The element fields are the
// numbers their texts write, digit for digit ("22345-3" is 0.00022345); the derived
// values are those the report shows, as it rounds them (whole miles and kilometres,
// the age to a tenth of a day, the period to 7 digits), the period always in minutes.
// checksum_ok is none for a set of an OMM record, whose lines are not in the
// bulletin, and so is classification, which its reading leaves out.
using SetRecord = std::array<RecordValue, RecordFieldNames.size()>;

// The record of a set, with its bulletin lines when it came from two-line text and
// today's date as "MM-DD-YYYY".
SetRecord MakeSetRecord(const ElementSet& set, const FoundSet* lines, std::string_view today);

// The age of data in days as the report shows it, to a tenth of a day; nothing when
// the epoch gives none.
std::optional<double> ShownAgeOfData(const ElementSet& set, std::string_view today);

// The number a field text of fixed decimals writes (" 51.6400", "-.00002182",
// ".0004567"): blanks around it, a sign, digits with at most one point. Nothing for
// any other text.
std::optional<double> DecimalFieldValue(std::string_view text);

// The number of a field in the two-line format's assumed-decimal form, a mantissa
// with its point before the first digit and a power of ten ("-11606-4" is
// -0.11606e-4, "00000+0" is 0). Nothing for any other text.
std::optional<double> AssumedDecimalValue(std::string_view text);

// The number a report's formatted text shows ("   265.", " 1,234.", "%36650.4",
// " 92.89583 "): thousands separators, the overflow mark and blanks dropped.
std::optional<double> ShownNumberValue(std::string_view text);

// "1998-067A" from the launch fields "98", "067" and "A  "; nothing when they do not
// hold a two-digit year, a three-digit launch number and the piece's letters.
std::optional<std::string> InternationalDesignator(const ElementSet& set);

// Whether both element lines hold their check digit; nothing without lines.
std::optional<bool> CheckDigitsPass(const FoundSet* lines);

}  // namespace velmo
