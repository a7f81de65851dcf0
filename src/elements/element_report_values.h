#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "elements/element_set.h"
#include "elements/orbit_constants.h"

namespace velmo {

class ReportClock;

// The derived values of one report, each computed when the report comes to it, so
// that a failing computation stops the report at its own place. A field number read
// for one value serves the later ones. Each text stays valid until the next call.
class ReportValues {
  public:
    ReportValues(const ElementSet& set, const OrbitConstants& constants, ReportClock& clock)
        : set_(set), constants_(constants), clock_(clock) {}
    ReportValues(const ReportValues&) = delete;
    ReportValues& operator=(const ReportValues&) = delete;

    std::string_view EpochDate();
    // The period and semi-major axis, kept for the heights and the period.
    void ComputeOrbit();
    std::string_view Perigee();
    // The age of data from the clock's date.
    void ComputeAge();
    std::string_view Age();
    // Today's date, read from the clock again.
    std::string_view Today();
    std::string_view Apogee();
    // The period in its unit as a print item, then the unit.
    std::string_view PeriodItem();
    std::string_view PeriodUnit() const { return periodUnit_; }

  private:
    double EpochDay();
    double Eccentricity();
    std::string_view Height(double height);

    const ElementSet& set_;
    const OrbitConstants& constants_;
    ReportClock& clock_;
    std::optional<double> epochDay_;
    std::optional<double> eccentricity_;
    float orbitPeriod_ = 0;
    float semiMajorAxis_ = 0;
    float ageOfData_ = 0;
    std::string_view periodUnit_;
    // A formatted value is written here when it fits, as nearly every one does.
    char buffer_[96];
    std::string text_;
};

}  // namespace velmo
