#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/screen.h"

namespace velmo {

struct Program;

// What a screen row is made of, so that menus and help pages are tables a reader can
// compare with the screen itself.
enum class PieceKind {
    Plain,        // written as it stands, in the current colours
    HotKey,       // the letter that selects an entry, highlighted between "[" and "]"
    Highlighted,  // a value or name, highlighted
};

struct Piece {
    PieceKind kind;
    std::string text;
};

inline Piece Plain(std::string_view text) {
    return {PieceKind::Plain, std::string(text)};
}
inline Piece HotKey(std::string_view letter) {
    return {PieceKind::HotKey, std::string(letter)};
}
inline Piece Highlighted(std::string_view text) {
    return {PieceKind::Highlighted, std::string(text)};
}

// One row: its pieces one after the other, then a line end; no pieces is an empty
// row.
using ScreenRow = std::vector<Piece>;

// A row of the pieces given, moved in: a braced list would copy every piece again.
template <typename... Pieces>
ScreenRow RowOf(Pieces&&... pieces) {
    ScreenRow row;
    row.reserve(sizeof...(pieces));
    (row.push_back(std::forward<Pieces>(pieces)), ...);
    return row;
}

void WritePieces(Screen& screen, const std::vector<Piece>& pieces);
void WriteRow(Screen& screen, const ScreenRow& row);

// A menu row: the row as drawn, and what its hot key selects: an operation, the end
// of the menu, or nothing (a row without a hot key).
struct MenuRow {
    ScreenRow pieces;
    void (*run)(Program&) = nullptr;
    bool endsMenu = false;
};

// The row whose hot key is the whole selection, or nullptr.
const MenuRow* FindMenuRow(const std::vector<MenuRow>& rows, std::string_view selection);

}  // namespace velmo
