#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/screen_image.h"
#include "screen/colors.h"

namespace velmo {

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
    void RingBell() { ++image_.bellCount; }

    // Read-back for the display and the tests.
    const ScreenImage& Image() const { return image_; }
    const Cell& At(int row, int column) const { return image_.At(row, column); }
    std::string RowText(int row) const;  // the 80 characters of a row
    ColorPair Colors() const { return colors_; }
    ScrollRegion Region() const { return region_; }
    // The raw cursor: column 81 is the end-of-row state after writing into column 80.
    int RawCursorRow() const { return image_.cursorRow; }
    int RawCursorColumn() const { return image_.cursorColumn; }
    unsigned BellCount() const { return image_.bellCount; }
    uint64_t Generation() const { return image_.generation; }

  private:
    void PutPrintable(uint8_t character);
    void ScrollUp();
    void BlankRow(int row);
    Cell BlankCell() const;

    // The cells, the cursor and the bells, as the display shows them.
    ScreenImage image_;
    ColorPair colors_{7, 0};
    ScrollRegion region_{1, 24};
};

}  // namespace velmo
