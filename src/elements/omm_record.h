#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmo {

// The fields of an Orbit Mean-Elements Message record that an element set is made of.
enum class OmmField : uint8_t {
    ObjectName,
    ObjectId,
    Epoch,
    MeanMotion,
    Eccentricity,
    Inclination,
    RaOfAscNode,
    ArgOfPericenter,
    MeanAnomaly,
    EphemerisType,
    NoradCatId,
    RevAtEpoch,
    Bstar,
    MeanMotionDot,
    MeanMotionDdot,
};
inline constexpr size_t OmmFieldCount = 15;

// The longest field text a reader keeps, as the two-line reader does: the rest of a
// longer one is skipped, so a file of one endless field keeps memory flat.
inline constexpr size_t OmmLongestField = 32767;

// The field an OMM key names ("MEAN_MOTION"); nullopt for keys no set uses.
std::optional<OmmField> OmmFieldOfName(std::string_view name);
// The key of a field ("MEAN_MOTION").
std::string_view OmmFieldName(OmmField field);

// One record's field texts as the bulletin writes them; an empty text stands for a
// field the record does not have.
struct OmmRecord {
    std::array<std::string, OmmFieldCount> Values;

    std::string& operator[](OmmField field) { return Values[static_cast<size_t>(field)]; }
    const std::string& operator[](OmmField field) const {
        return Values[static_cast<size_t>(field)];
    }
    bool Empty() const;
    // Empties every text, keeping their storage for the next record.
    void Clear();
};

// One record's field texts seen where a reader holds them, valid until it reads on;
// an empty text stands for a field the record does not have.
using OmmFieldTexts = std::array<std::string_view, OmmFieldCount>;

// Where each field's text of a record lies in texts kept beside it; at is OmmNoText for
// a field the record does not have.
inline constexpr uint32_t OmmNoText = UINT32_MAX;
struct OmmTextPlaces {
    std::array<uint32_t, OmmFieldCount> at;
    std::array<uint32_t, OmmFieldCount> length;
};

// The record's field texts where `places` has them in `texts`.
OmmFieldTexts FieldTextsAt(const OmmTextPlaces& places, std::string_view texts);

}  // namespace velmo
