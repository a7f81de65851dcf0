#include "elements/element_report.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/channel_table.h"
#include "console/number_format.h"
#include "elements/element_report_block.h"
#include "elements/orbit_quantities.h"
#include "platform/clock.h"

namespace velmo {

namespace {

constexpr std::string_view HeightTemplate = "######,._ miles";
constexpr std::string_view AgeTemplate = "###.#";

// What one step of a report line does.
enum class StepKind {
    Text,          // a fixed text
    Tab,           // a move to a column
    NameRowTab,    // a move to a column of row 1, pushed right by a long name
    Field,         // a field of the element set, exactly as cut
    EndLine,       // a line end
    EpochDate,     // the epoch's calendar date
    ComputeOrbit,  // the period and semi-major axis, nothing written
    Perigee,       // the perigee height through its template
    ComputeAge,    // the age of data from today's date, nothing written
    Age,           // the age of data through its template
    Today,         // today's date, read from the clock again
    Apogee,        // the apogee height through its template
    Period,        // the period as a print item, then its unit
};

struct ReportStep {
    StepKind kind;
    std::string_view text = {};
    int column = 0;
    std::string ElementSet::*field = nullptr;
};

constexpr ReportStep Text(std::string_view text) {
    return {StepKind::Text, text};
}
constexpr ReportStep Tab(int column) {
    return {StepKind::Tab, {}, column};
}
constexpr ReportStep NameRowTab(int column) {
    return {StepKind::NameRowTab, {}, column};
}
constexpr ReportStep Field(std::string ElementSet::*field) {
    return {StepKind::Field, {}, 0, field};
}
constexpr ReportStep Do(StepKind kind) {
    return {kind};
}
constexpr ReportStep End = {StepKind::EndLine};

using S = ElementSet;

// The report, line by line. The derived values are computed where they stand here,
// so that a failing computation stops the report at its own place.
// clang-format off
constexpr ReportStep ReportSteps[] = {
    Text("Satellite Name:"), Tab(25), Field(&S::SatelliteName), NameRowTab(40),
    Text("Launch Year:"), NameRowTab(60), Field(&S::LaunchYear), End,
    Text("Catalog Number:"), Tab(25), Field(&S::CatalogNumber), Tab(40), Text("Launch Number:"),
    Tab(60), Field(&S::LaunchNumber), End,
    Text("Ephemeris Type:"), Tab(25), Field(&S::EphemerisType), Tab(40), Text("Piece of Launch:"),
    Tab(60), Field(&S::LaunchPiece), End,
    End,
    Text("Orbital Element"), Tab(35), Text("Value"), End,
    Text("---------------"), Tab(35), Text("-----"), End,
    Text("Epoch Year"), Tab(35), Field(&S::EpochYear), End,
    Text("Epoch Day (and fraction)"), Tab(35), Field(&S::EpochDay), Tab(50), Text("days"), Tab(62),
    Text("("), Do(StepKind::EpochDate), Text(")"), End,
    Text("Orbital Inclination"), Tab(35), Field(&S::Inclination), Tab(50), Text("degrees"), End,
    Text("Right Ascension or RAAN"), Tab(35), Field(&S::RightAscension), Tab(50), Text("degrees"),
    End,
    Text("Eccentricity"), Tab(35), Field(&S::Eccentricity), End,
    Text("Argument of Perigee"), Tab(35), Field(&S::ArgumentOfPerigee), Tab(50), Text("degrees"),
    End,
    Text("Mean Anomaly"), Tab(35), Field(&S::MeanAnomaly), Tab(50), Text("degrees"), End,
    Text("Mean Motion"), Tab(35), Field(&S::MeanMotion), Tab(50), Text("revs/day"), End,
    Text("Mean Motion, 1st derivative"), Tab(35), Field(&S::MeanMotionFirstDerivative), Tab(50),
    Text("rev/day^2"), End,
    Text("Mean Motion, 2nd derivative"), Tab(35), Field(&S::MeanMotionSecondDerivative), Tab(50),
    Text("rev/day^3"), End,
    Text("BSTAR drag or rad pressure coeff"), Tab(35), Field(&S::BstarTerm), End,
    Text("Revolution Number"), Tab(35), Field(&S::RevolutionNumber), End,
    End,
    Do(StepKind::ComputeOrbit),
    Text("Perigee"), Tab(10), Do(StepKind::Perigee), Tab(35), Do(StepKind::ComputeAge),
    Text("Age of data"), Tab(47), Do(StepKind::Age), Text(" days (as of "), Do(StepKind::Today),
    Text(")"), End,
    Text("Apogee"), Tab(10), Do(StepKind::Apogee), Tab(35), Text("Period"), Tab(47),
    Do(StepKind::Period), End,
};
// clang-format on

// Columns that a name of 15 or more characters pushes the launch year right by, so
// that one blank stands between the name and "Launch Year:".
int NameRowShift(const ElementSet& set) {
    constexpr int NameColumn = 25;
    constexpr int LaunchYearColumn = 40;
    int end = NameColumn + static_cast<int>(set.SatelliteName.size());
    return std::max(0, end + 1 - LaunchYearColumn);
}

// The derived values, kept between the steps that compute and write them.
struct DerivedValues {
    float orbitPeriod = 0;
    float semiMajorAxis = 0;
    float ageOfData = 0;
};

// Where a report goes and what it is made of.
struct Report {
    ChannelTable& channels;
    int channel;
    const ElementSet& set;
    const OrbitConstants& constants;
    Clock& clock;
};

void RunStep(const Report& report, const ReportStep& step, DerivedValues& derived) {
    ChannelTable& channels = report.channels;
    const ElementSet& set = report.set;
    const int channel = report.channel;
    switch (step.kind) {
        case StepKind::Text:
            channels.WriteText(channel, step.text);
            break;
        case StepKind::Tab:
            channels.TabTo(channel, step.column);
            break;
        case StepKind::NameRowTab:
            channels.TabTo(channel, step.column + NameRowShift(set));
            break;
        case StepKind::Field:
            channels.WriteText(channel, set.*step.field);
            break;
        case StepKind::EndLine:
            channels.EndLine(channel);
            break;
        case StepKind::EpochDate:
            channels.WriteText(channel, EpochDate(set.EpochYear, set.EpochDay));
            break;
        case StepKind::ComputeOrbit:
            derived.orbitPeriod = OrbitPeriod(set.MeanMotion);
            derived.semiMajorAxis = SemiMajorAxis(derived.orbitPeriod, report.constants.earthGM);
            break;
        case StepKind::Perigee:
            channels.WriteText(channel,
                               FormatField(HeightTemplate,
                                           PerigeeHeight(derived.semiMajorAxis, set.Eccentricity,
                                                         report.constants.earthRadiusMiles),
                                           Precision::Double));
            break;
        case StepKind::ComputeAge:
            derived.ageOfData = AgeOfData(set.EpochYear, set.EpochDay, report.clock.DateText());
            break;
        case StepKind::Age:
            channels.WriteText(channel,
                               FormatField(AgeTemplate, derived.ageOfData, Precision::Single));
            break;
        case StepKind::Today:
            channels.WriteText(channel, report.clock.DateText());
            break;
        case StepKind::Apogee:
            channels.WriteText(channel,
                               FormatField(HeightTemplate,
                                           ApogeeHeight(derived.semiMajorAxis, set.Eccentricity,
                                                        report.constants.earthRadiusMiles),
                                           Precision::Double));
            break;
        case StepKind::Period: {
            ShownPeriod shown = PeriodInUnits(derived.orbitPeriod);
            channels.WriteText(channel, SinglePrintItem(shown.value));
            channels.WriteText(channel, shown.unit);
            break;
        }
    }
}

}  // namespace

void WriteElementReport(ChannelTable& channels, int channel, const ElementSet& set,
                        const OrbitConstants& constants, Clock& clock) {
    std::string* block = channels.WholeLineBlock(channel);
    if (block == nullptr) {
        WriteElementReportByItems(channels, channel, set, constants, clock);
        return;
    }
    try {
        AppendElementReport(*block, set, constants, clock);
    } catch (...) {
        channels.WholeLinesWritten(channel);
        throw;
    }
    channels.WholeLinesWritten(channel);
}

void WriteElementReportByItems(ChannelTable& channels, int channel, const ElementSet& set,
                               const OrbitConstants& constants, Clock& clock) {
    const Report report{channels, channel, set, constants, clock};
    DerivedValues derived;
    for (const ReportStep& step : ReportSteps)
        RunStep(report, step, derived);
}

}  // namespace velmo
