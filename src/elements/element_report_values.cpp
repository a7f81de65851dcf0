/*
 * Works out the report's derived texts on demand from the element set, the constants and the
 * clock. ComputeOrbit must run before the heights and the period item, and ComputeAge before Age,
 * because these read stored results that start at zero. A returned view points into the shared
 * buffer or text member, or at the formatter's output placed there, so it must be used before the
 * next text is asked for.
 */
#include "elements/element_report_values.h"

#include <cstdint>

#include "channels/number_format.h"
#include "elements/day_numbers.h"
#include "elements/orbit_quantities.h"
#include "elements/report_clock.h"

namespace velmo {

namespace {

// The templates of the derived values, parsed once.
const FieldFormatter& HeightField() {
    static const FieldFormatter field("######,._ miles");
    return field;
}
const FieldFormatter& AgeField() {
    static const FieldFormatter field("###.#");
    return field;
}

// A value through a field template: in place when it fits, else by the general way.
std::string_view Formatted(const FieldFormatter& field, double value, Precision precision,
                           char* buffer, size_t room, std::string& text) {
    if (field.FittingRoom() <= room)
        if (std::optional<size_t> size = field.WriteFitting(buffer, value))
            return {buffer, *size};
    // The text member may still hold an earlier result, and the general way appends to it.
    text.clear();
    field.Append(text, value, precision);
    return text;
}

}  // namespace

double ReportValues::EpochDay() {
    // The value is stored after FieldNumber returns, so a read that throws leaves nothing kept and
    // a later call reads the field again.
    if (!epochDay_)
        epochDay_ = FieldNumber(set_.EpochDay);
    return *epochDay_;
}

double ReportValues::Eccentricity() {
    if (!eccentricity_)
        eccentricity_ = FieldNumber(set_.Eccentricity);
    return *eccentricity_;
}

std::string_view ReportValues::EpochDate() {
    text_ = DayNumberToDate(EpochDayNumber(set_.EpochYear, EpochDay()));
    return text_;
}

void ReportValues::ComputeOrbit() {
    orbitPeriod_ = OrbitPeriod(FieldNumber(set_.MeanMotion));
    // The axis is derived from the period just stored, so the two steps can't be swapped.
    semiMajorAxis_ = SemiMajorAxis(orbitPeriod_, constants_.earthGM);
}

std::string_view ReportValues::Height(double height) {
    return Formatted(HeightField(), height, Precision::Double, buffer_, sizeof buffer_, text_);
}

std::string_view ReportValues::Perigee() {
    return Height(PerigeeHeight(semiMajorAxis_, Eccentricity(), constants_.earthRadiusMiles));
}

std::string_view ReportValues::Apogee() {
    return Height(ApogeeHeight(semiMajorAxis_, Eccentricity(), constants_.earthRadiusMiles));
}

void ReportValues::ComputeAge() {
    ageOfData_ = AgeOfData(EpochYearStartDayNumber(set_.EpochYear), EpochDay(),
                           clock_.DayNumber(clock_.DateText()));
}

std::string_view ReportValues::Age() {
    return Formatted(AgeField(), ageOfData_, Precision::Single, buffer_, sizeof buffer_, text_);
}

std::string_view ReportValues::Today() {
    text_ = clock_.DateText();
    return text_;
}

std::string_view ReportValues::PeriodItem() {
    ShownPeriod shown = PeriodInUnits(orbitPeriod_);
    // The unit is known only from here on, so PeriodUnit has to be called after this.
    periodUnit_ = shown.unit;
    text_ = SinglePrintItem(shown.value);
    return text_;
}

}  // namespace velmo
