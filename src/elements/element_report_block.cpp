#include "elements/element_report_block.h"

#include <array>
#include <cstdint>
#include <cstring>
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

// Copies a text of the report's usual few characters without a library call:
// two overlapping copies of fixed size cover every length from 4 to 16.
void CopyShort(char* to, std::string_view text) {
    const char* from = text.data();
    size_t size = text.size();
    if (size >= 8 && size <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4 && size < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size < 4) {
        for (size_t i = 0; i < size; ++i)
            to[i] = from[i];
    } else {
        std::memcpy(to, from, size);
    }
}

// A label and the blanks after it up to a column, as a fixed-size array, so that
// copying it is a few stores.
template <int Column>
struct PaddedLabel {
    std::array<char, Column - 1> text{};
    template <size_t Size>
    consteval PaddedLabel(const char (&label)[Size]) {
        static_assert(Size - 1 < Column, "the label reaches its column");
        for (char& c : text)
            c = ' ';
        for (size_t i = 0; i + 1 < Size; ++i)
            text[i] = label[i];
    }
};

constexpr char Blanks[80 + 1] =
    "                                                                                ";

// One report as it is built, in a buffer on the stack that goes into the text at
// the end, or when it is full, or when a failure leaves the report unfinished. The
// column follows the printable characters, as on a channel.
class Line {
  public:
    explicit Line(std::string& text) : text_(text) {}
    ~Line() { Flush(); }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    template <int Column>
    void Label(const PaddedLabel<Column>& label) {
        Room(label.text.size());
        std::memcpy(at_, label.text.data(), label.text.size());
        at_ += label.text.size();
        printed_ = Column - 1;
    }
    // A fixed text known to be printable.
    template <size_t Size>
    void Word(const char (&word)[Size]) {
        Room(Size);
        std::memcpy(at_, word, Size - 1);
        at_ += Size - 1;
        printed_ += static_cast<int>(Size - 1);
    }
    void Text(std::string_view text) {
        printed_ += PrintableCount(text);
        if (text.size() > LongText) {
            Flush();
            text_.append(text);
            return;
        }
        Room(text.size());
        CopyShort(at_, text);
        at_ += text.size();
    }
    // A value through a field template, written in place when it fits.
    void Formatted(const FieldFormatter& field, double value, Precision precision) {
        size_t room = field.FittingRoom();
        if (room <= LongText) {
            Room(room);
            if (std::optional<size_t> size = field.WriteFitting(at_, value)) {
                printed_ += PrintableCount(std::string_view(at_, *size));
                at_ += *size;
                return;
            }
        }
        std::string text;
        field.Append(text, value, precision);
        Text(text);
    }
    // Blanks up to the column, after a line end when the line is past it.
    void Tab(int column) {
        if (printed_ + 1 > column)
            End();
        size_t blanks = static_cast<size_t>(column - 1 - printed_);
        if (blanks > LongText) {
            Flush();
            text_.append(blanks, ' ');
        } else {
            Room(blanks);
            std::memcpy(at_, Blanks, sizeof Blanks - 1);  // a fixed copy; the rest is overwritten
            if (blanks > sizeof Blanks - 1)
                std::memset(at_, ' ', blanks);
            at_ += blanks;
        }
        printed_ = column - 1;
    }
    void End() {
        Room(2);
        std::memcpy(at_, "\r\n", 2);
        at_ += 2;
        printed_ = 0;
    }

  private:
    // Longer texts go straight into the text.
    static constexpr size_t LongText = 1024;
    // Room for `size` (at most LongText) more bytes and a fixed copy of the blanks.
    void Room(size_t size) {
        if (static_cast<size_t>(buffer_ + sizeof buffer_ - at_) < size + sizeof Blanks)
            Flush();
    }
    void Flush() {
        text_.append(buffer_, static_cast<size_t>(at_ - buffer_));
        at_ = buffer_;
    }

    std::string& text_;
    char buffer_[4096];
    char* at_ = buffer_;
    int printed_ = 0;
};

constexpr PaddedLabel<NameColumn> NameLabel("Satellite Name:");
constexpr PaddedLabel<NameColumn> CatalogLabel("Catalog Number:");
constexpr PaddedLabel<NameColumn> EphemerisLabel("Ephemeris Type:");
constexpr PaddedLabel<ValueColumn> EpochYearLabel("Epoch Year");
constexpr PaddedLabel<ValueColumn> EpochDayLabel("Epoch Day (and fraction)");
constexpr PaddedLabel<ValueColumn> InclinationLabel("Orbital Inclination");
constexpr PaddedLabel<ValueColumn> AscensionLabel("Right Ascension or RAAN");
constexpr PaddedLabel<ValueColumn> EccentricityLabel("Eccentricity");
constexpr PaddedLabel<ValueColumn> PerigeeArgumentLabel("Argument of Perigee");
constexpr PaddedLabel<ValueColumn> AnomalyLabel("Mean Anomaly");
constexpr PaddedLabel<ValueColumn> MotionLabel("Mean Motion");
constexpr PaddedLabel<ValueColumn> FirstDerivativeLabel("Mean Motion, 1st derivative");
constexpr PaddedLabel<ValueColumn> SecondDerivativeLabel("Mean Motion, 2nd derivative");
constexpr PaddedLabel<ValueColumn> BstarLabel("BSTAR drag or rad pressure coeff");
constexpr PaddedLabel<ValueColumn> RevolutionLabel("Revolution Number");
constexpr PaddedLabel<HeightColumn> PerigeeLabel("Perigee");
constexpr PaddedLabel<HeightColumn> ApogeeLabel("Apogee");

// The templates of the derived values, parsed once.
const FieldFormatter& HeightField() {
    static const FieldFormatter field("######,._ miles");
    return field;
}
const FieldFormatter& AgeField() {
    static const FieldFormatter field("###.#");
    return field;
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
template <size_t LabelSize>
void IdentificationRow(Line& line, const PaddedLabel<NameColumn>& label, std::string_view value,
                       const char (&secondLabel)[LabelSize], std::string_view secondValue) {
    line.Label(label);
    line.Text(value);
    line.Tab(SecondColumn);
    line.Word(secondLabel);
    line.Tab(SecondValueColumn);
    line.Text(secondValue);
    line.End();
}

// Row 1: a long name pushes "Launch Year:" and the year to the right.
void NameRow(Line& line, const ElementSet& set) {
    line.Label(NameLabel);
    line.Text(set.SatelliteName);
    int yearLabelColumn = LaunchYearColumn(PrintableCount(set.SatelliteName));
    line.Tab(yearLabelColumn);
    line.Word("Launch Year:");
    line.Tab(yearLabelColumn + SecondValueColumn - SecondColumn);
    line.Text(set.LaunchYear);
    line.End();
}

void ElementRow(Line& line, const PaddedLabel<ValueColumn>& label, std::string_view value) {
    line.Label(label);
    line.Text(value);
    line.End();
}

template <size_t UnitSize>
void ElementRow(Line& line, const PaddedLabel<ValueColumn>& label, std::string_view value,
                const char (&unit)[UnitSize]) {
    line.Label(label);
    line.Text(value);
    line.Tab(UnitColumn);
    line.Word(unit);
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
    Line line(text);
    NameRow(line, set);
    IdentificationRow(line, CatalogLabel, set.CatalogNumber, "Launch Number:", set.LaunchNumber);
    IdentificationRow(line, EphemerisLabel, set.EphemerisType, "Piece of Launch:", set.LaunchPiece);
    line.End();
    line.Word("Orbital Element                   Value");
    line.End();
    line.Word("---------------                   -----");
    line.End();
    ElementRow(line, EpochYearLabel, set.EpochYear);

    // The epoch's date is worked out after its "(" is written.
    line.Label(EpochDayLabel);
    line.Text(set.EpochDay);
    line.Tab(UnitColumn);
    line.Word("days");
    line.Tab(EpochDateColumn);
    line.Word("(");
    double epochDay = FieldNumber(set.EpochDay);
    line.Text(DayNumberToDate(EpochDayNumber(set.EpochYear, epochDay)));
    line.Word(")");
    line.End();

    ElementRow(line, InclinationLabel, set.Inclination, "degrees");
    ElementRow(line, AscensionLabel, set.RightAscension, "degrees");
    ElementRow(line, EccentricityLabel, set.Eccentricity);
    ElementRow(line, PerigeeArgumentLabel, set.ArgumentOfPerigee, "degrees");
    ElementRow(line, AnomalyLabel, set.MeanAnomaly, "degrees");
    ElementRow(line, MotionLabel, set.MeanMotion, "revs/day");
    ElementRow(line, FirstDerivativeLabel, set.MeanMotionFirstDerivative, "rev/day^2");
    ElementRow(line, SecondDerivativeLabel, set.MeanMotionSecondDerivative, "rev/day^3");
    ElementRow(line, BstarLabel, set.BstarTerm);
    ElementRow(line, RevolutionLabel, set.RevolutionNumber);
    line.End();

    float period = OrbitPeriod(FieldNumber(set.MeanMotion));
    float semiMajorAxis = SemiMajorAxis(period, constants.earthGM);

    line.Label(PerigeeLabel);
    double eccentricity = FieldNumber(set.Eccentricity);
    line.Formatted(HeightField(),
                   PerigeeHeight(semiMajorAxis, eccentricity, constants.earthRadiusMiles),
                   Precision::Double);
    line.Tab(DerivedColumn);
    float age =
        AgeOfData(EpochYearStartDayNumber(set.EpochYear), epochDay, TodayNumber(clock.DateText()));
    line.Word("Age of data");
    line.Tab(DerivedValueColumn);
    line.Formatted(AgeField(), age, Precision::Single);
    line.Word(" days (as of ");
    line.Text(clock.DateText());  // read again, as the report has always done
    line.Word(")");
    line.End();

    line.Label(ApogeeLabel);
    line.Formatted(HeightField(),
                   ApogeeHeight(semiMajorAxis, eccentricity, constants.earthRadiusMiles),
                   Precision::Double);
    line.Tab(DerivedColumn);
    line.Word("Period");
    line.Tab(DerivedValueColumn);
    ShownPeriod shown = PeriodInUnits(period);
    line.Text(SinglePrintItem(shown.value));
    line.Text(shown.unit);
    line.End();
}

}  // namespace velmo
