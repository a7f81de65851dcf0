#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/colors.h"

namespace velmo {

inline constexpr int ScreenRows = 25;
inline constexpr int ScreenColumns = 80;

// One character cell: a code-page byte and the colours it was written in. The
// background keeps only its low three bits (backgrounds 8 to 15 show as 0 to 7).
struct Cell {
    uint8_t character = ' ';
    uint8_t foreground = 7;
    uint8_t background = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

struct ScrollRegion {
    int top;
    int bottom;
};

// The 80x25 console: the single truth of what is on the screen. Rows and columns
// count from 1. Text is placed by the console's writing rules (fit rule, wrapping at
// column 80, line ends and scrolling inside the region, control characters).
class Screen {
  public:
    Screen();

    // Console operations.
    void SetColors(int foreground, int background);
    void ClearRegion();
    void SetScrollRegion(int top, int bottom);
    void SetScrollRegion();  // the whole screen
    void PlaceCursor(int row, int column);
    int CursorRow() const;
    int CursorColumn() const;
    void WriteText(std::string_view text);
    void EndLine();
    void WriteBlanks(int count);
    // A single character by the writing rules, without the fit rule (the line
    // editor and the unpacker's output write this way).
    void WriteCharacter(uint8_t character);
    void RingBell() { ++bellCount_; }

    // Read-back for the display and the tests.
    const Cell& At(int row, int column) const { return cells_[row - 1][column - 1]; }
    std::string RowText(int row) const;  // the 80 characters of a row
    ColorPair Colors() const { return colors_; }
    ScrollRegion Region() const { return region_; }
    // The raw cursor: column 81 is the end-of-row state after writing into column 80.
    int RawCursorRow() const { return row_; }
    int RawCursorColumn() const { return column_; }
    unsigned BellCount() const { return bellCount_; }
    // Goes up with every change, so a display repaints only when something changed.
    uint64_t Generation() const { return generation_; }

  private:
    void PutPrintable(uint8_t character);
    void ScrollUp();
    void BlankRow(int row);
    Cell BlankCell() const;

    std::array<std::array<Cell, ScreenColumns>, ScreenRows> cells_{};
    ColorPair colors_{7, 0};
    ScrollRegion region_{1, 24};
    int row_ = 1;
    int column_ = 1;
    unsigned bellCount_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace velmo
