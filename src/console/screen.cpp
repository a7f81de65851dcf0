/*
 * Keeps the character cells, colours, scroll region and cursor of the console and applies its
 * writing rules to them. WriteText decides whether the text needs a fresh line, then hands its
 * bytes to WriteCharacter, which obeys control bytes and passes the rest to PutPrintable. A write
 * into column 80 leaves the cursor in column 81, and the line ends only when the next printable
 * character comes, so a full bottom row does not scroll at once. Text, cursor and region changes
 * raise the generation count by which a display knows to repaint.
 */
#include "console/screen.h"

#include "console/failure.h"

namespace velmo {

namespace {
constexpr uint8_t Bell = 7;
constexpr uint8_t Tab = 9;
constexpr uint8_t LineFeed = 10;
constexpr uint8_t Home = 11;
constexpr uint8_t FormFeed = 12;
constexpr uint8_t CarriageReturn = 13;
constexpr uint8_t CursorRight = 28;
constexpr uint8_t CursorLeft = 29;
constexpr uint8_t CursorUp = 30;
constexpr uint8_t CursorDown = 31;
constexpr int EndOfRow = ScreenColumns + 1;
}  // namespace

Screen::Screen() {
    for (auto& row : cells_)
        row.fill(Cell{});
}

Cell Screen::BlankCell() const {
    return Cell{' ', static_cast<uint8_t>(colors_.foreground),
                static_cast<uint8_t>(colors_.background & 7)};
}

void Screen::SetColors(int foreground, int background) {
    // Checked before anything is stored, so a refused call leaves the old colours current.
    // Backgrounds up to 15 are kept as given and masked only when a cell is written: 12 is stored,
    // 4 is shown.
    if (foreground < 0 || foreground > 31 || background < 0 || background > 15)
        throw Failure(FailureText::IllegalFunctionCall);
    colors_ = {static_cast<int16_t>(foreground), static_cast<int16_t>(background)};
}

void Screen::BlankRow(int row) {
    cells_[row - 1].fill(BlankCell());
}

void Screen::ClearRegion() {
    for (int row = region_.top; row <= region_.bottom; ++row)
        BlankRow(row);
    row_ = region_.top;
    column_ = 1;
    ++generation_;
}

void Screen::SetScrollRegion(int top, int bottom) {
    if (top < 1 || bottom > ScreenRows || top > bottom)
        throw Failure(FailureText::IllegalFunctionCall);
    region_ = {top, bottom};
    row_ = top;
    column_ = 1;
    ++generation_;
}

void Screen::SetScrollRegion() {
    SetScrollRegion(1, ScreenRows);
}

void Screen::PlaceCursor(int row, int column) {
    // Row 25 can be reached even when it lies below the region. Column 81 cannot be asked for;
    // only writing leads there.
    bool rowAllowed = (row >= region_.top && row <= region_.bottom) || row == ScreenRows;
    if (!rowAllowed || column < 1 || column > ScreenColumns)
        throw Failure(FailureText::IllegalFunctionCall);
    row_ = row;
    column_ = column;
    ++generation_;
}

int Screen::CursorRow() const {
    if (column_ != EndOfRow)
        return row_;
    // With the line end still pending, this gives the row EndLine would move to. In region 1 to
    // 24, row 10 gives 11, while rows 24 and 25 both give 24.
    int row = row_;
    if (row == ScreenRows && row > region_.bottom)
        row = region_.bottom;
    return row == region_.bottom ? row : row + 1;
}

int Screen::CursorColumn() const {
    return column_ == EndOfRow ? 1 : column_;
}

void Screen::ScrollUp() {
    // Index row holds screen row + 1, as the array counts from 0. Going from the top down copies
    // each row before it is overwritten.
    for (int row = region_.top; row < region_.bottom; ++row)
        cells_[row - 1] = cells_[row];
    BlankRow(region_.bottom);
}

void Screen::EndLine() {
    column_ = 1;
    // From row 25 below the region, writing goes on at the region's bottom row, which scrolls.
    if (row_ == ScreenRows && row_ > region_.bottom)
        row_ = region_.bottom;
    if (row_ == region_.bottom)
        ScrollUp();
    else
        ++row_;
    ++generation_;
}

void Screen::PutPrintable(uint8_t character) {
    if (column_ == EndOfRow)
        EndLine();
    cells_[row_ - 1][column_ - 1] = Cell{character, static_cast<uint8_t>(colors_.foreground),
                                         static_cast<uint8_t>(colors_.background & 7)};
    ++column_;
    ++generation_;
}

void Screen::WriteCharacter(uint8_t character) {
    switch (character) {
        case Bell:
            RingBell();
            break;
        case Tab:
            // At least one blank is written, even on a tab stop: column 1 goes to 9, and column 80
            // to the pending 81.
            do
                PutPrintable(' ');
            while ((column_ - 1) % 8 != 0);
            break;
        case LineFeed:
        case CarriageReturn:
            EndLine();
            break;
        case Home:
            row_ = region_.top;
            column_ = 1;
            break;
        case FormFeed:
            ClearRegion();
            break;
        case CursorRight:
            if (column_ < ScreenColumns) {
                ++column_;
            } else if (row_ != region_.bottom && row_ < ScreenRows) {
                column_ = 1;
                ++row_;
            }
            break;
        case CursorLeft:
            if (column_ > ScreenColumns) {
                column_ = ScreenColumns;
            } else if (column_ > 1) {
                --column_;
            } else if (row_ != region_.top) {
                column_ = ScreenColumns;
                --row_;
            }
            break;
        case CursorUp:
            if (row_ > region_.top)
                --row_;
            break;
        case CursorDown:
            if (row_ < region_.bottom)
                ++row_;
            break;
        default:
            PutPrintable(character);
            // PutPrintable has already raised the generation.
            return;
    }
    ++generation_;
}

void Screen::WriteText(std::string_view text) {
    // Control bytes count towards the length too. At column 75 there is room for 6, so 7 bytes
    // start a new line; from column 1 a long text just wraps.
    int room = EndOfRow - column_;
    if (static_cast<int>(text.size()) > room && column_ != 1)
        EndLine();
    for (char c : text)
        WriteCharacter(static_cast<uint8_t>(c));
}

void Screen::WriteBlanks(int count) {
    if (count < 0)
        return;
    // Whole rows drop out: 85 writes 5 blanks, 80 none.
    count %= ScreenColumns;
    for (int i = 0; i < count; ++i)
        PutPrintable(' ');
}

std::string Screen::RowText(int row) const {
    std::string text(ScreenColumns, ' ');
    for (int column = 0; column < ScreenColumns; ++column)
        text[column] = static_cast<char>(cells_[row - 1][column].character);
    return text;
}

}  // namespace velmo
