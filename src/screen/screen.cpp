/*
 * Keeps a text screen as a grid of coloured cells with a cursor, a scrolling region and a
 * generation count that moves on when the image is written to or the cursor is set. Text goes
 * through WriteText, which lays printable runs straight into a row and hands acting control
 * characters to WriteCharacter. Both wrap through EndLine, which alone decides whether the region
 * scrolls. Rows and columns count from 1, the grid's indexes from 0.
 */
#include "screen/screen.h"

#include <algorithm>
#include <cstddef>

#include "platform/failure.h"
#include "screen/control_codes.h"

namespace velmo {

namespace {
// The cursor column after the last cell of a row is filled. The wrap waits there until another
// character comes, so filling the region's bottom row does not scroll it by itself.
constexpr int EndOfRow = ScreenColumns + 1;

// The characters WriteCharacter acts on rather than shows, all below 32, as bits of
// a mask: a screen's text is tested a character at a time, so the test is one shift.
constexpr uint32_t ActingControls = [] {
    uint32_t mask = 0;
    for (uint8_t code :
         {ControlCode::Bell, ControlCode::Tab, ControlCode::LineFeed, ControlCode::CarriageReturn,
          ControlCode::Home, ControlCode::FormFeed, ControlCode::CursorRight,
          ControlCode::CursorLeft, ControlCode::CursorUp, ControlCode::CursorDown})
        mask |= uint32_t{1} << code;
    return mask;
}();

// The comparison with 32 must come first, because shifting a 32-bit value by 32 or more is
// undefined.
constexpr bool ActsOnScreen(uint8_t character) {
    return character < 32 && ((ActingControls >> character) & 1) != 0;
}
}  // namespace

Screen::Screen() = default;

// Only the low three bits of the background reach a cell, so background 12 is stored as 4.
Cell Screen::BlankCell() const {
    return Cell{' ', static_cast<uint8_t>(colors_.foreground),
                static_cast<uint8_t>(colors_.background & 7)};
}

void Screen::SetColors(int foreground, int background) {
    if (foreground < 0 || foreground > 31 || background < 0 || background > 15)
        throw Failure(FailureKind::IllegalFunctionCall);
    colors_ = {static_cast<int16_t>(foreground), static_cast<int16_t>(background)};
}

// The blanked part doubles from 1 cell to 64, and the last copy is cut to the 16 that remain of
// 80. The generation is left to the callers.
void Screen::BlankRow(int row) {
    auto& cells = image_.cells[row - 1];
    cells[0] = BlankCell();
    // Doubling block copies rather than a store a cell: rows are blanked on every
    // screen drawn.
    for (size_t done = 1; done < cells.size(); done *= 2)
        std::copy_n(cells.begin(), std::min(done, cells.size() - done), cells.begin() + done);
}

void Screen::ClearRegion() {
    // One row blanked, the others copies of it.
    BlankRow(region_.top);
    for (int row = region_.top + 1; row <= region_.bottom; ++row)
        image_.cells[row - 1] = image_.cells[region_.top - 1];
    image_.cursorRow = region_.top;
    image_.cursorColumn = 1;
    ++image_.generation;
}

// Both bounds are inclusive, and a region of one row is allowed. The checks come before any
// change, so a refused call leaves region and cursor as they were.
void Screen::SetScrollRegion(int top, int bottom) {
    if (top < 1 || bottom > ScreenRows || top > bottom)
        throw Failure(FailureKind::IllegalFunctionCall);
    region_ = {top, bottom};
    image_.cursorRow = top;
    image_.cursorColumn = 1;
    ++image_.generation;
}

void Screen::SetScrollRegion() {
    SetScrollRegion(1, ScreenRows);
}

void Screen::PlaceCursor(int row, int column) {
    // The last screen row can be reached even when it lies below the region. The end-of-row column
    // cannot be set here.
    bool rowAllowed = (row >= region_.top && row <= region_.bottom) || row == ScreenRows;
    if (!rowAllowed || column < 1 || column > ScreenColumns)
        throw Failure(FailureKind::IllegalFunctionCall);
    image_.cursorRow = row;
    image_.cursorColumn = column;
    ++image_.generation;
}

// Reports where the next printable character would land, working out EndLine's result without
// scrolling. With region 1 to 24, a cursor past the end of row 10 reports row 11, and one past the
// end of row 25 reports row 24.
int Screen::CursorRow() const {
    if (image_.cursorColumn != EndOfRow)
        return image_.cursorRow;
    int row = image_.cursorRow;
    if (row == ScreenRows && row > region_.bottom)
        row = region_.bottom;
    return row == region_.bottom ? row : row + 1;
}

int Screen::CursorColumn() const {
    return image_.cursorColumn == EndOfRow ? 1 : image_.cursorColumn;
}

void Screen::ScrollUp() {
    // The rows below the top move up one in a single block copy (a report on the
    // screen scrolls at every line).
    auto& rows = image_.cells;
    // The target starts before the source, so a forward copy may overlap. For region 3 to 5, rows
    // 4 and 5 move to 3 and 4, then row 5 is blanked; a one-row region copies nothing.
    std::copy(rows.begin() + region_.top, rows.begin() + region_.bottom,
              rows.begin() + (region_.top - 1));
    BlankRow(region_.bottom);
}

void Screen::EndLine() {
    image_.cursorColumn = 1;
    // A line end on the last row below the region returns to the region's bottom row, which then
    // scrolls: with region 1 to 24, row 25 leads to row 24.
    if (image_.cursorRow == ScreenRows && image_.cursorRow > region_.bottom)
        image_.cursorRow = region_.bottom;
    if (image_.cursorRow == region_.bottom)
        ScrollUp();
    else
        ++image_.cursorRow;
    ++image_.generation;
}

void Screen::PutPrintable(uint8_t character) {
    // Carries out the wrap that the previous character left waiting; it must precede the store, as
    // the end-of-row column has no cell.
    if (image_.cursorColumn == EndOfRow)
        EndLine();
    image_.cells[image_.cursorRow - 1][image_.cursorColumn - 1] =
        Cell{character, static_cast<uint8_t>(colors_.foreground),
             static_cast<uint8_t>(colors_.background & 7)};
    ++image_.cursorColumn;
    ++image_.generation;
}

void Screen::WriteCharacter(uint8_t character) {
    switch (character) {
        case ControlCode::Bell:
            RingBell();
            break;
        case ControlCode::Tab:
            // At least one blank is written, so column 9 goes on to 17. From column 80 one blank
            // reaches the end-of-row column, which also counts as a stop.
            do
                PutPrintable(' ');
            while ((image_.cursorColumn - 1) % 8 != 0);
            break;
        case ControlCode::LineFeed:
        // Either character ends the line by itself, so a pair of them ends two lines.
        case ControlCode::CarriageReturn:
            EndLine();
            break;
        case ControlCode::Home:
            image_.cursorRow = region_.top;
            image_.cursorColumn = 1;
            break;
        case ControlCode::FormFeed:
            ClearRegion();
            break;
        case ControlCode::CursorRight:
            // At the end of a row the cursor goes to the start of the next one, but it stays put
            // on the region's bottom row: moving never scrolls.
            if (image_.cursorColumn < ScreenColumns) {
                ++image_.cursorColumn;
            } else if (image_.cursorRow != region_.bottom && image_.cursorRow < ScreenRows) {
                image_.cursorColumn = 1;
                ++image_.cursorRow;
            }
            break;
        case ControlCode::CursorLeft:
            // From the end-of-row state the first step left lands on the last column, the cell
            // just written.
            if (image_.cursorColumn > ScreenColumns) {
                image_.cursorColumn = ScreenColumns;
            } else if (image_.cursorColumn > 1) {
                --image_.cursorColumn;
            } else if (image_.cursorRow != region_.top) {
                image_.cursorColumn = ScreenColumns;
                --image_.cursorRow;
            }
            break;
        case ControlCode::CursorUp:
            if (image_.cursorRow > region_.top)
                --image_.cursorRow;
            break;
        case ControlCode::CursorDown:
            if (image_.cursorRow < region_.bottom)
                ++image_.cursorRow;
            break;
        default:
            PutPrintable(character);
            // PutPrintable has already advanced the generation, so this skips the shared increment
            // below.
            return;
    }
    ++image_.generation;
}

void Screen::WriteText(std::string_view text) {
    // A text that does not fit in the rest of the row starts on a new one: at column 70 there is
    // room for 11 characters, and 12 move down. At column 1 it stays, since a line end would only
    // leave an empty row. Control characters count towards the length too.
    int room = EndOfRow - image_.cursorColumn;
    if (static_cast<int>(text.size()) > room && image_.cursorColumn != 1)
        EndLine();
    // Screens are drawn a text at a time: each run of printable characters is laid
    // into its row at once, as PutPrintable would lay it a character at a time.
    const auto* at = reinterpret_cast<const uint8_t*>(text.data());
    const uint8_t* const end = at + text.size();
    const auto foreground = static_cast<uint8_t>(colors_.foreground);
    const auto background = static_cast<uint8_t>(colors_.background & 7);
    while (at < end) {
        if (ActsOnScreen(*at)) {
            WriteCharacter(*at++);
            continue;
        }
        if (image_.cursorColumn == EndOfRow)
            EndLine();
        Cell* cell = image_.cells[image_.cursorRow - 1].data() + (image_.cursorColumn - 1);
        const uint8_t* const start = at;
        // The run ends at the row's last cell or the text's end, whichever is nearer. At least one
        // character is left here, and the first is known to be printable, so the loop can test
        // after storing.
        const uint8_t* const stop =
            at + std::min<ptrdiff_t>(EndOfRow - image_.cursorColumn, end - at);
        do
            *cell++ = Cell{*at++, foreground, background};
        while (at != stop && !ActsOnScreen(*at));
        const auto count = static_cast<int>(at - start);
        image_.cursorColumn += count;
        // Advances by the run's length, matching one step for each character in PutPrintable.
        image_.generation += static_cast<uint64_t>(count);
    }
}

void Screen::WriteBlanks(int count) {
    if (count < 0)
        return;
    // Whole rows are dropped from the count: 85 writes 5 blanks and 80 writes none.
    count %= ScreenColumns;
    for (int i = 0; i < count; ++i)
        PutPrintable(' ');
}

std::string Screen::RowText(int row) const {
    return image_.RowText(row);
}

}  // namespace velmo
