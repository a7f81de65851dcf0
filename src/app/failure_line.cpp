#include "app/failure_line.h"

#include <algorithm>

#include "platform/failure.h"
#include "platform/failure_wording.h"
#include "screen/colors.h"
#include "screen/screen.h"
#include "screen/screen_conventions.h"

namespace velmo {

namespace {

// The row of the line for a prompt on the row given. A menu pushed down by a long
// value has its prompt lower: the line then stands two rows below it, or on the last
// row; with the prompt itself on the last row, on the empty row that ends the menu
// just above it, so that the prompt stays whole.
int FailureRowBelow(int promptRow) {
    if (promptRow >= ScreenRows)
        return ScreenRows - 1;
    return std::clamp(promptRow + 2, FailureRow, ScreenRows);
}

// Writes on the failure row and puts the cursor and colours back.
void WriteOnFailureRow(Screen& screen, std::string_view text, ColorPair colors) {
    const int row = screen.RawCursorRow();
    const int column = screen.RawCursorColumn();
    const ColorPair before = screen.Colors();
    SetColors(screen, colors);
    screen.PlaceCursor(FailureRowBelow(row), 1);
    screen.WriteText(text);
    screen.PlaceCursor(row, std::min(column, ScreenColumns));
    SetColors(screen, before);
}

}  // namespace

std::string FailureLine(std::string_view fullText) {
    std::string line(fullText.substr(0, FailureLineLength));
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    return line;
}

std::string FailureLine(const Failure& failure) {
    return FailureLine(FailureWords(failure, FailureAudience::Menus));
}

void ShowFailureLine(Screen& screen, std::string_view line) {
    WriteOnFailureRow(screen, line, TitleColors);
}

void ClearFailureLine(Screen& screen) {
    WriteOnFailureRow(screen, std::string(FailureLineLength, ' '), NormalColors);
}

}  // namespace velmo
