#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "elements/element_lines.h"
#include "elements/element_set.h"
#include "platform/text_rules.h"

namespace velmo {

// The element report, row by row, as the one description that every writer works
// from: the screen, the printer, disk files and standard output.

// What one piece of a report row is.
enum class PieceKind : uint8_t {
    Text,          // a fixed text
    TabTo,         // blanks up to a column; a line end first when the row is past it
    NameRowTabTo,  // the same on row 1, pushed right as far as keeps one blank after
                   // the name, counted in the print column (the first such move sets
                   // the push, the later ones of the row take it too)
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

struct ReportPiece {
    PieceKind kind;
    std::string_view text = {};
    int column = 0;
    std::string ElementSet::*field = nullptr;
};

namespace report_pieces {

constexpr ReportPiece Text(std::string_view text) {
    return {PieceKind::Text, text};
}
constexpr ReportPiece TabTo(int column) {
    return {PieceKind::TabTo, {}, column};
}
constexpr ReportPiece NameRowTabTo(int column) {
    return {PieceKind::NameRowTabTo, {}, column};
}
constexpr ReportPiece Field(std::string ElementSet::*field) {
    return {PieceKind::Field, {}, 0, field};
}
constexpr ReportPiece Do(PieceKind kind) {
    return {kind};
}
inline constexpr ReportPiece End = {PieceKind::EndLine};

using S = ElementSet;
using K = PieceKind;

// The derived values are computed where they stand here, so that a failing
// computation stops the report at its own place.
// clang-format off
inline constexpr ReportPiece ReportLayout[] = {
    Text("Satellite Name:"), TabTo(25), Field(&S::SatelliteName), NameRowTabTo(40),
    Text("Launch Year:"), NameRowTabTo(60), Field(&S::LaunchYear), End,
    Text("Catalog Number:"), TabTo(25), Field(&S::CatalogNumber), TabTo(40), Text("Launch Number:"),
    TabTo(60), Field(&S::LaunchNumber), End,
    Text("Ephemeris Type:"), TabTo(25), Field(&S::EphemerisType), TabTo(40), Text("Piece of Launch:"),
    TabTo(60), Field(&S::LaunchPiece), End,
    End,
    Text("Orbital Element"), TabTo(35), Text("Value"), End,
    Text("---------------"), TabTo(35), Text("-----"), End,
    Text("Epoch Year"), TabTo(35), Field(&S::EpochYear), End,
    Text("Epoch Day (and fraction)"), TabTo(35), Field(&S::EpochDay), TabTo(50), Text("days"),
    TabTo(62), Text("("), Do(K::EpochDate), Text(")"), End,
    Text("Orbital Inclination"), TabTo(35), Field(&S::Inclination), TabTo(50), Text("degrees"), End,
    Text("Right Ascension or RAAN"), TabTo(35), Field(&S::RightAscension), TabTo(50),
    Text("degrees"), End,
    Text("Eccentricity"), TabTo(35), Field(&S::Eccentricity), End,
    Text("Argument of Perigee"), TabTo(35), Field(&S::ArgumentOfPerigee), TabTo(50),
    Text("degrees"), End,
    Text("Mean Anomaly"), TabTo(35), Field(&S::MeanAnomaly), TabTo(50), Text("degrees"), End,
    Text("Mean Motion"), TabTo(35), Field(&S::MeanMotion), TabTo(50), Text("revs/day"), End,
    Text("Mean Motion, 1st derivative"), TabTo(35), Field(&S::MeanMotionFirstDerivative),
    TabTo(50), Text("rev/day^2"), End,
    Text("Mean Motion, 2nd derivative"), TabTo(35), Field(&S::MeanMotionSecondDerivative),
    TabTo(50), Text("rev/day^3"), End,
    Text("BSTAR drag or rad pressure coeff"), TabTo(35), Field(&S::BstarTerm), End,
    Text("Revolution Number"), TabTo(35), Field(&S::RevolutionNumber), End,
    End,
    Do(K::ComputeOrbit),
    Text("Perigee"), TabTo(10), Do(K::Perigee), TabTo(35), Do(K::ComputeAge), Text("Age of data"),
    TabTo(47), Do(K::Age), Text(" days (as of "), Do(K::Today), Text(")"), End,
    Text("Apogee"), TabTo(10), Do(K::Apogee), TabTo(35), Text("Period"), TabTo(47),
    Do(K::Period), End,
};
// clang-format on

}  // namespace report_pieces

using report_pieces::ReportLayout;
inline constexpr size_t ReportPieceCount = std::size(ReportLayout);

// A move to a column as a print list's tab makes it from the column the row stands
// at (where the next printable character lands): blanks up to the column, after a
// line end when the row is already past it. A column below 1 means column 1.
struct TabMove {
    bool lineEndFirst;
    int blanks;
};
constexpr TabMove TabMoveTo(int from, int column) {
    column = column < 1 ? 1 : column;
    if (from > column)
        return {true, column - 1};
    return {false, column - from};
}

// The columns a piece takes whatever the set's values, -1 when they depend on them.
// A field counts as it comes from a whole element line; a field of another width,
// or holding control characters, is not what this says.
constexpr int SettledWidth(const ReportPiece& piece) {
    constexpr int DateTextWidth = 10;  // "MM-DD-YYYY", or ten "%"
    switch (piece.kind) {
        case PieceKind::Field: {
            size_t length = WholeLineFieldLength(piece.field);
            return length == 0 ? -1 : static_cast<int>(length);
        }
        case PieceKind::EpochDate:
            return DateTextWidth;
        default:
            return -1;
    }
}

}  // namespace velmo
