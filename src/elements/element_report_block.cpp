#include "elements/element_report_block.h"

#include <cstdint>
#include <string_view>

#include "console/number_format.h"
#include "elements/day_numbers.h"
#include "elements/orbit_quantities.h"
#include "platform/clock.h"

namespace velmo {

namespace {

constexpr int NameColumn = 25;
constexpr int SecondColumn = 40;
constexpr int SecondValueColumn = 60;
constexpr int ValueColumn = 35;
constexpr int UnitColumn = 50;
constexpr int EpochDateColumn = 62;
constexpr int HeightColumn = 10;
constexpr int DerivedColumn = 35;
constexpr int DerivedValueColumn = 47;
// Names up to this many columns leave "Launch Year:" at SecondColumn.
constexpr int ShortNameColumns = 14;

bool IsPrintable(char c) {
    return static_cast<unsigned char>(c) >= 32;
}

int PrintableCount(std::string_view text) {
    int count = 0;
    for (char c : text)
        count += IsPrintable(c);
    return count;
}

// One line of the report as it is built: the column follows the printable
// characters, as on a channel.
class Line {
  public:
    explicit Line(std::string& text) : text_(text) {}
    // A label known to be printable, laid out with its padding.
    void Label(std::string_view label) {
        text_.append(label);
        printed_ += static_cast<int>(label.size());
    }
    void Text(std::string_view text) {
        text_.append(text);
        printed_ += PrintableCount(text);
    }
    // Blanks up to the column, after a line end when the line is past it.
    void Tab(int column) {
        if (printed_ + 1 > column)
            End();
        text_.append(column - 1 - printed_, ' ');
        printed_ = column - 1;
    }
    void End() {
        text_.append("\r\n");
        printed_ = 0;
    }
    std::string& Out() { return text_; }
    // Counts what was appended straight to the text since `size`.
    void Appended(size_t size) { printed_ += PrintableCount(std::string_view(text_).substr(size)); }

  private:
    std::string& text_;
    int printed_ = 0;
};

// A label followed by blanks up to a column.
std::string Padded(std::string_view label, int column) {
    std::string text(label);
    text.resize(column - 1, ' ');
    return text;
}

// The fixed parts of the report, laid out once.
struct Layout {
    std::string name = Padded("Satellite Name:", NameColumn);
    std::string catalog = Padded("Catalog Number:", NameColumn);
    std::string ephemeris = Padded("Ephemeris Type:", NameColumn);
    std::string epochYear = Padded("Epoch Year", ValueColumn);
    std::string epochDay = Padded("Epoch Day (and fraction)", ValueColumn);
    std::string inclination = Padded("Orbital Inclination", ValueColumn);
    std::string ascension = Padded("Right Ascension or RAAN", ValueColumn);
    std::string eccentricity = Padded("Eccentricity", ValueColumn);
    std::string perigeeArgument = Padded("Argument of Perigee", ValueColumn);
    std::string anomaly = Padded("Mean Anomaly", ValueColumn);
    std::string motion = Padded("Mean Motion", ValueColumn);
    std::string firstDerivative = Padded("Mean Motion, 1st derivative", ValueColumn);
    std::string secondDerivative = Padded("Mean Motion, 2nd derivative", ValueColumn);
    std::string bstar = Padded("BSTAR drag or rad pressure coeff", ValueColumn);
    std::string revolution = Padded("Revolution Number", ValueColumn);
    std::string perigee = Padded("Perigee", HeightColumn);
    std::string apogee = Padded("Apogee", HeightColumn);
    std::string headings = "\r\n" + Padded("Orbital Element", ValueColumn) + "Value\r\n" +
                           Padded("---------------", ValueColumn) + "-----\r\n";
    FieldFormatter height{"######,._ miles"};
    FieldFormatter age{"###.#"};
};

const Layout& TheLayout() {
    static const Layout layout;
    return layout;
}

// The day number of today's date text; the same text comes again and again.
int16_t TodayNumber(const std::string& today) {
    static std::string lastText;
    static int16_t lastNumber = 0;
    if (today != lastText) {
        lastNumber = DateToDayNumber(today);
        lastText = today;
    }
    return lastNumber;
}

// A row of the identification block: label, value, second label, second value.
void IdentificationRow(Line& line, const std::string& label, std::string_view value,
                       std::string_view secondLabel, std::string_view secondValue) {
    line.Label(label);
    line.Text(value);
    line.Tab(SecondColumn);
    line.Label(secondLabel);
    line.Tab(SecondValueColumn);
    line.Text(secondValue);
    line.End();
}

// Row 1: a long name pushes "Launch Year:" and the year to the right.
void NameRow(Line& line, const ElementSet& set) {
    line.Label(TheLayout().name);
    line.Text(set.SatelliteName);
    int yearLabelColumn = LaunchYearColumn(PrintableCount(set.SatelliteName));
    line.Tab(yearLabelColumn);
    line.Label("Launch Year:");
    line.Tab(yearLabelColumn + SecondValueColumn - SecondColumn);
    line.Text(set.LaunchYear);
    line.End();
}

void ElementRow(Line& line, const std::string& label, std::string_view value,
                std::string_view unit = {}) {
    line.Label(label);
    line.Text(value);
    if (!unit.empty()) {
        line.Tab(UnitColumn);
        line.Label(unit);
    }
    line.End();
}

}  // namespace

int LaunchYearColumn(int nameColumns) {
    if (nameColumns <= ShortNameColumns)
        return SecondColumn;
    return NameColumn + nameColumns + 1;
}

void AppendElementReport(std::string& text, const ElementSet& set, const OrbitConstants& constants,
                         Clock& clock) {
    const Layout& layout = TheLayout();
    Line line(text);
    NameRow(line, set);
    IdentificationRow(line, layout.catalog, set.CatalogNumber, "Launch Number:", set.LaunchNumber);
    IdentificationRow(line, layout.ephemeris, set.EphemerisType,
                      "Piece of Launch:", set.LaunchPiece);
    text.append(layout.headings);
    ElementRow(line, layout.epochYear, set.EpochYear);

    // The epoch's date is worked out after its "(" is written.
    line.Label(layout.epochDay);
    line.Text(set.EpochDay);
    line.Tab(UnitColumn);
    line.Label("days");
    line.Tab(EpochDateColumn);
    line.Label("(");
    double epochDay = FieldNumber(set.EpochDay);
    line.Text(DayNumberToDate(EpochDayNumber(set.EpochYear, epochDay)));
    line.Label(")");
    line.End();

    ElementRow(line, layout.inclination, set.Inclination, "degrees");
    ElementRow(line, layout.ascension, set.RightAscension, "degrees");
    ElementRow(line, layout.eccentricity, set.Eccentricity);
    ElementRow(line, layout.perigeeArgument, set.ArgumentOfPerigee, "degrees");
    ElementRow(line, layout.anomaly, set.MeanAnomaly, "degrees");
    ElementRow(line, layout.motion, set.MeanMotion, "revs/day");
    ElementRow(line, layout.firstDerivative, set.MeanMotionFirstDerivative, "rev/day^2");
    ElementRow(line, layout.secondDerivative, set.MeanMotionSecondDerivative, "rev/day^3");
    ElementRow(line, layout.bstar, set.BstarTerm);
    ElementRow(line, layout.revolution, set.RevolutionNumber);
    line.End();

    float period = OrbitPeriod(FieldNumber(set.MeanMotion));
    float semiMajorAxis = SemiMajorAxis(period, constants.earthGM);

    line.Label(layout.perigee);
    double eccentricity = FieldNumber(set.Eccentricity);
    size_t start = text.size();
    layout.height.Append(text,
                         PerigeeHeight(semiMajorAxis, eccentricity, constants.earthRadiusMiles),
                         Precision::Double);
    line.Appended(start);
    line.Tab(DerivedColumn);
    float age =
        AgeOfData(EpochYearStartDayNumber(set.EpochYear), epochDay, TodayNumber(clock.DateText()));
    line.Label("Age of data");
    line.Tab(DerivedValueColumn);
    start = text.size();
    layout.age.Append(text, age, Precision::Single);
    line.Appended(start);
    line.Label(" days (as of ");
    line.Text(clock.DateText());  // read again, as the report has always done
    line.Label(")");
    line.End();

    line.Label(layout.apogee);
    start = text.size();
    layout.height.Append(text,
                         ApogeeHeight(semiMajorAxis, eccentricity, constants.earthRadiusMiles),
                         Precision::Double);
    line.Appended(start);
    line.Tab(DerivedColumn);
    line.Label("Period");
    line.Tab(DerivedValueColumn);
    ShownPeriod shown = PeriodInUnits(period);
    line.Text(SinglePrintItem(shown.value));
    line.Label(shown.unit);
    line.End();
}

}  // namespace velmo
