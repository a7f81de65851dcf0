#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>

#include "elements/element_report_layout.h"
#include "elements/element_report_values.h"
#include "elements/element_set.h"
#include "platform/text_rules.h"

namespace velmo {

// Walks pieces of a report layout in order and hands a sink what they write: texts
// (each one print item), blanks and line ends. The walk keeps the print column
// itself, counting printable characters since the row began, so the blanks of every
// move are the same whatever the sink: a control character in a field takes no
// column, as on a file or the printer. Each row is expected to start at column 1.
//
// A sink has Text(std::string_view), Blanks(int) and EndLine(). What each piece
// does is settled when the program is built (StepAt), so a walk of the whole layout
// is straight-line code with no choice left for the running program.
template <class Sink, const auto& Layout = ReportLayout>
class ReportWalk {
  public:
    static constexpr size_t PieceCount = std::size(Layout);

    ReportWalk(Sink& sink, const ElementSet& set, ReportValues& values)
        : sink_(sink), set_(set), values_(values) {}

    // Pieces [First, End).
    template <size_t First, size_t End>
    void WalkRange() {
        WalkSteps<First>(std::make_index_sequence<End - First>{});
    }
    void WalkAll() { WalkRange<0, PieceCount>(); }
    // Pieces [first, end), chosen as the program runs.
    void WalkFrom(size_t first, size_t end) {
        for (size_t i = first; i < end; ++i)
            (this->*StepOf(i))();
    }

    template <size_t I>
    void StepAt() {
        constexpr ReportPiece piece = Layout[I];
        constexpr PieceKind kind = piece.kind;
        if constexpr (kind == PieceKind::Text) {
            sink_.Text(piece.text);
            static_assert(PrintableCount(piece.text) == static_cast<int>(piece.text.size()),
                          "a fixed text takes one column a character");
            column_ += static_cast<int>(piece.text.size());
        } else if constexpr (kind == PieceKind::TabTo) {
            MoveTo(piece.column);
        } else if constexpr (kind == PieceKind::NameRowTabTo) {
            if (nameRowShift_ < 0)
                nameRowShift_ = std::max(0, column_ + 1 - piece.column);
            MoveTo(piece.column + nameRowShift_);
        } else if constexpr (kind == PieceKind::Field) {
            Write(set_.*piece.field);
        } else if constexpr (kind == PieceKind::EndLine) {
            EndLine();
        } else if constexpr (kind == PieceKind::EpochDate) {
            Write(values_.EpochDate());
        } else if constexpr (kind == PieceKind::ComputeOrbit) {
            values_.ComputeOrbit();
        } else if constexpr (kind == PieceKind::Perigee) {
            Write(values_.Perigee());
        } else if constexpr (kind == PieceKind::ComputeAge) {
            values_.ComputeAge();
        } else if constexpr (kind == PieceKind::Age) {
            Write(values_.Age());
        } else if constexpr (kind == PieceKind::Today) {
            Write(values_.Today());
        } else if constexpr (kind == PieceKind::Apogee) {
            Write(values_.Apogee());
        } else {
            static_assert(kind == PieceKind::Period);
            Write(values_.PeriodItem());
            Write(values_.PeriodUnit());
        }
    }

    // The column at which the next printable character lands, counted from 1; a
    // writer that lays out some pieces itself says where it left the row.
    int Column() const { return column_; }
    void SetColumn(int column) { column_ = column; }

  private:
    template <size_t First, size_t... I>
    void WalkSteps(std::index_sequence<I...>) {
        (StepAt<First + I>(), ...);
    }

    using Step = void (ReportWalk::*)();
    static Step StepOf(size_t i) {
        static constexpr auto steps = []<size_t... I>(std::index_sequence<I...>) {
            return std::array<Step, PieceCount>{&ReportWalk::StepAt<I>...};
        }
        (std::make_index_sequence<PieceCount>{});
        return steps[i];
    }

    void Write(std::string_view text) {
        sink_.Text(text);
        column_ += PrintableCount(text);
    }
    void EndLine() {
        sink_.EndLine();
        column_ = 1;
    }
    void MoveTo(int column) {
        TabMove move = TabMoveTo(column_, column);
        if (move.lineEndFirst)
            EndLine();
        sink_.Blanks(move.blanks);
        column_ += move.blanks;
    }

    Sink& sink_;
    const ElementSet& set_;
    ReportValues& values_;
    int column_ = 1;
    int nameRowShift_ = -1;  // set by the row's first NameRowTabTo
};

}  // namespace velmo
