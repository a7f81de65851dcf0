#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace velmo {

inline constexpr int ScreenRows = 25;
inline constexpr int ScreenColumns = 80;

// A foreground/background pair of PC palette numbers.
struct ColorPair {
    int16_t foreground;
    int16_t background;
};

// One character cell: a code-page byte and the colours it was written in. The
// background keeps only its low three bits (backgrounds 8 to 15 show as 0 to 7).
struct Cell {
    uint8_t character = ' ';
    uint8_t foreground = 7;
    uint8_t background = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// What the terminal shows: the cells of the 80x25 screen, the cursor and the bells
// rung so far. Rows and columns count from 1; a cursor column of 81 is the end-of-row
// state after a character was written into column 80.
using ScreenCells = std::array<std::array<Cell, ScreenColumns>, ScreenRows>;

// A screen of blanks in the default colours, made at compile time: a new image is a
// block copy of it rather than two thousand cells made one by one.
inline constexpr ScreenCells BlankScreenCells{};

struct ScreenImage {
    ScreenCells cells = BlankScreenCells;
    int cursorRow = 1;
    int cursorColumn = 1;
    unsigned bellCount = 0;
    // Goes up with every change, so a display repaints only when something changed.
    uint64_t generation = 0;

    const Cell& At(int row, int column) const { return cells[row - 1][column - 1]; }
    // The 80 characters of a row.
    std::string RowText(int row) const {
        std::string text(ScreenColumns, ' ');
        for (int column = 1; column <= ScreenColumns; ++column)
            text[column - 1] = static_cast<char>(At(row, column).character);
        return text;
    }
};

}  // namespace velmo
