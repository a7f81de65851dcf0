// Byte streams through the screen's writing rules: texts, single characters (the
// control characters among them), line ends, blanks, colours, clearing, and scroll
// regions and cursor places within the allowed ranges. The cursor never leaves the
// screen, every cell keeps a background of 0 to 7, and the cursor position read
// back can always be placed again.

#include <cstddef>
#include <cstdint>

#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "platform/failure.h"
#include "screen/screen.h"

using velmo::Screen;
using velmo::fuzzing::FuzzBytes;
using velmo::fuzzing::Require;

namespace {

constexpr size_t MaxInput = 4096;
constexpr size_t MaxTextLength = 200;

void CheckCursor(const Screen& screen) {
    const velmo::ScrollRegion region = screen.Region();
    Require(region.top >= 1 && region.top <= region.bottom && region.bottom <= 25,
            "the region lies on the screen");
    const int row = screen.RawCursorRow();
    const int column = screen.RawCursorColumn();
    Require(row >= 1 && row <= 25, "the cursor row is on the screen");
    Require(column >= 1 && column <= 81, "the cursor column is 1 to 81");
    Require(screen.CursorRow() >= 1 && screen.CursorRow() <= 25, "CursorRow is on the screen");
    Require(screen.CursorColumn() >= 1 && screen.CursorColumn() <= 80, "CursorColumn is 1 to 80");
}

void CheckCells(const Screen& screen) {
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c)
            Require(screen.At(r, c).background <= 7, "a cell keeps the low bits of its background");
}

// Where the cursor stands inside the region (or on row 25), the position read back
// is one that PlaceCursor takes, as a screen that saves and restores the cursor needs.
void CheckCursorRestores(Screen& screen) {
    const velmo::ScrollRegion region = screen.Region();
    const int row = screen.RawCursorRow();
    if ((row < region.top || row > region.bottom) && row != 25)
        return;
    try {
        screen.PlaceCursor(screen.CursorRow(), screen.CursorColumn());
    } catch (const velmo::Failure&) {
        Require(false, "the cursor read back can be placed again");
    }
}

void Step(Screen& screen, FuzzBytes& in) {
    switch (in.Byte() % 10) {
        case 0:
            screen.WriteText(in.Run(in.Byte() % MaxTextLength));
            break;
        case 1:
            screen.WriteCharacter(in.Byte());
            break;
        case 2:
            screen.EndLine();
            break;
        case 3: {
            int top = in.Within(1, 25);
            screen.SetScrollRegion(top, in.Within(top, 25));
            break;
        }
        case 4:
            screen.SetScrollRegion();
            break;
        case 5: {
            const velmo::ScrollRegion region = screen.Region();
            int row = in.Within(region.top, region.bottom + 1);
            screen.PlaceCursor(row > region.bottom ? 25 : row, in.Within(1, 80));
            break;
        }
        case 6:
            screen.ClearRegion();
            break;
        case 7:
            screen.WriteBlanks(static_cast<int8_t>(in.Byte()) * 3);
            break;
        case 8:
            screen.SetColors(in.Within(0, 31), in.Within(0, 15));
            break;
        case 9:
            CheckCursorRestores(screen);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxInput)
        return 0;
    FuzzBytes in(data, size);
    Screen screen;
    while (!in.Empty()) {
        Step(screen, in);
        CheckCursor(screen);
    }
    CheckCells(screen);
    return 0;
}
