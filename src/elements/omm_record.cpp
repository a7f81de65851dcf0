#include "elements/omm_record.h"

#include <cstring>

namespace velmo {

namespace {

constexpr std::array<std::string_view, OmmFieldCount> FieldNames = {
    "OBJECT_NAME",    "OBJECT_ID",         "EPOCH",
    "MEAN_MOTION",    "ECCENTRICITY",      "INCLINATION",
    "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY",
    "EPHEMERIS_TYPE", "NORAD_CAT_ID",      "REV_AT_EPOCH",
    "BSTAR",          "MEAN_MOTION_DOT",   "MEAN_MOTION_DDOT",
};

constexpr size_t LongestFieldName = 17;
constexpr size_t Letters = 26;

// Every reader looks each key up, so a key is found by its length and first letter,
// which no two field names share, and one comparison.
constexpr auto NamesByLengthAndLetter = [] {
    std::array<std::array<uint8_t, Letters>, LongestFieldName + 1> table{};
    for (size_t i = 0; i < FieldNames.size(); ++i) {
        std::string_view name = FieldNames[i];
        if (name.size() < 4 || name.size() > LongestFieldName)
            throw "a field name outside the lengths SameName compares";
        uint8_t& slot = table[name.size()][static_cast<size_t>(name[0] - 'A')];
        if (slot != 0)
            throw "two field names share a length and first letter";
        slot = static_cast<uint8_t>(i + 1);
    }
    return table;
}();

// Two names of one length, 4 to 17 characters, compared in words of fixed sizes that
// overlap, which compile to a few loads where a call of memcmp would be made.
bool SameName(std::string_view a, std::string_view b) {
    const size_t n = a.size();
    auto same = [&](size_t at, auto word) {
        decltype(word) x;
        decltype(word) y;
        std::memcpy(&x, a.data() + at, sizeof x);
        std::memcpy(&y, b.data() + at, sizeof y);
        return x == y;
    };
    if (n < 8)
        return same(0, uint32_t{}) && same(n - 4, uint32_t{});
    return same(0, uint64_t{}) && same(n - 8, uint64_t{}) && (n <= 16 || same(8, uint64_t{}));
}

}  // namespace

std::optional<OmmField> OmmFieldOfName(std::string_view name) {
    if (name.empty() || name.size() > LongestFieldName)
        return std::nullopt;
    const size_t letter = static_cast<unsigned char>(name[0]) - static_cast<size_t>('A');
    if (letter >= Letters)
        return std::nullopt;
    const uint8_t slot = NamesByLengthAndLetter[name.size()][letter];
    if (slot == 0 || !SameName(FieldNames[slot - 1u], name))
        return std::nullopt;
    return static_cast<OmmField>(slot - 1u);
}

OmmFieldTexts FieldTextsAt(const OmmTextPlaces& places, std::string_view texts) {
    OmmFieldTexts fields{};
    for (size_t field = 0; field < OmmFieldCount; ++field) {
        if (places.at[field] != OmmNoText)
            fields[field] = texts.substr(places.at[field], places.length[field]);
    }
    return fields;
}

std::string_view OmmFieldName(OmmField field) {
    return FieldNames[static_cast<size_t>(field)];
}

bool OmmRecord::Empty() const {
    for (const std::string& value : Values) {
        if (!value.empty())
            return false;
    }
    return true;
}

void OmmRecord::Clear() {
    for (std::string& value : Values)
        value.clear();
}

}  // namespace velmo
