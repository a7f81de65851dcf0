#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "elements/element_set.h"
#include "elements/omm_record.h"

namespace velmo {

// What is wrong with a record's field: missing (or empty), not a number (or date) of
// its field's form, or a number that the field's columns cannot hold.
enum class OmmFieldFault : uint8_t { Missing, NoNumber, OutOfRange };

// Why a record gives no set: its first field at fault.
struct OmmPassOver {
    OmmField field;
    OmmFieldFault fault;
};

// "no BSTAR", "BSTAR not a number", "EPOCH not a date", "BSTAR out of range".
std::string PassOverReason(const OmmPassOver& why);

// Makes every field of `set` the text the two-line form of the record's set shows in
// its columns. OBJECT_NAME and OBJECT_ID may be missing (an empty name; blank launch
// fields), and so may EPHEMERIS_TYPE and REV_AT_EPOCH (0, as the OMM standard has
// them); every other field is required. Answers nothing when the set is made, else
// the first fault found, in the order EPOCH, MEAN_MOTION, ECCENTRICITY, INCLINATION,
// RA_OF_ASC_NODE, ARG_OF_PERICENTER, MEAN_ANOMALY, NORAD_CAT_ID, BSTAR,
// MEAN_MOTION_DOT, MEAN_MOTION_DDOT, EPHEMERIS_TYPE, REV_AT_EPOCH, with `set` partly
// made.
std::optional<OmmPassOver> ElementSetOrReason(const OmmFieldTexts& texts, ElementSet& set);

// The same answering only whether the set was made.
bool ElementSetFromOmm(const OmmRecord& record, ElementSet& set);
bool ElementSetFromOmm(const OmmFieldTexts& texts, ElementSet& set);

// A record's texts seen where the record holds them.
OmmFieldTexts TextsOf(const OmmRecord& record);

}  // namespace velmo
