/*
 * Draws rows from tables of pieces and finds the menu row a selection belongs to. Drawing and
 * lookup read the same pieces, so a highlighted hot key is also the text that selects its row.
 */
#include "screen/screen_rows.h"

#include "screen/screen_conventions.h"

namespace velmo {

void WritePieces(Screen& screen, const std::vector<Piece>& pieces) {
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
            case PieceKind::Plain:
                screen.WriteText(piece.text);
                break;
            case PieceKind::HotKey:
            case PieceKind::Highlighted:
                // Highlight has already written the piece and left NormalColors current for the
                // next one.
                screen.WriteText(Highlight(screen, piece.text));
                break;
        }
    }
}

void WriteRow(Screen& screen, const ScreenRow& row) {
    WritePieces(screen, row);
    screen.EndLine();
}

// The comparison is exact, case included; of two rows with the same key the first wins.
const MenuRow* FindMenuRow(const std::vector<MenuRow>& rows, std::string_view selection) {
    for (const MenuRow& row : rows)
        for (const Piece& piece : row.pieces)
            if (piece.kind == PieceKind::HotKey && piece.text == selection)
                return &row;
    return nullptr;
}

}  // namespace velmo
