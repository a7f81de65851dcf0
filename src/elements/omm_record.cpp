#include "elements/omm_record.h"

namespace velmo {

namespace {

constexpr std::array<std::string_view, OmmFieldCount> FieldNames = {
    "OBJECT_NAME",    "OBJECT_ID",         "EPOCH",
    "MEAN_MOTION",    "ECCENTRICITY",      "INCLINATION",
    "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY",
    "EPHEMERIS_TYPE", "NORAD_CAT_ID",      "REV_AT_EPOCH",
    "BSTAR",          "MEAN_MOTION_DOT",   "MEAN_MOTION_DDOT",
};

}  // namespace

std::optional<OmmField> OmmFieldOfName(std::string_view name) {
    for (size_t i = 0; i < FieldNames.size(); ++i) {
        if (FieldNames[i] == name)
            return static_cast<OmmField>(i);
    }
    return std::nullopt;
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
