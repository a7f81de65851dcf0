// Key streams through the line editor, in the scroll regions the program uses and
// from any starting cell. An answer never grows past 255 characters, Ctrl+C and
// the end of the keys are the only other ways out, and where the answer cannot
// scroll the screen it shows exactly the answer and leaves every other cell alone.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "key_script.h"
#include "platform/end_request.h"
#include "platform/failure.h"
#include "screen/console.h"
#include "screen/line_editor.h"
#include "support/scripted_terminal.h"

using velmo::fuzzing::FuzzBytes;
using velmo::fuzzing::Require;

namespace {

constexpr size_t MaxInput = 2048;
constexpr uint8_t Backdrop = '#';

// The regions that the program's prompts run in.
constexpr velmo::ScrollRegion Regions[] = {{1, 24}, {1, 25}, {2, 24}, {3, 24}};

void FillScreen(velmo::Screen& screen) {
    screen.SetScrollRegion();
    for (int row = 1; row <= 25; ++row) {
        screen.PlaceCursor(row, 1);
        for (int column = 1; column <= 80; ++column)
            screen.WriteCharacter(Backdrop);
    }
}

int CellIndex(int row, int column) {
    return (row - 1) * 80 + (column - 1);
}

// Without scrolling the answer stands in the cells from its first one on; the cells
// it no longer reaches are blank or untouched, and no other cell changed.
void CheckShownAnswer(const velmo::Screen& screen, int start, const std::string& answer) {
    const int reach = start + static_cast<int>(velmo::MaxAnswerLength);
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const int index = CellIndex(row, column);
            const uint8_t shown = screen.At(row, column).character;
            if (index >= start && index < start + static_cast<int>(answer.size()))
                Require(shown == static_cast<uint8_t>(answer[index - start]),
                        "the screen shows the answer");
            else if (index >= start && index < reach)
                Require(shown == Backdrop || shown == ' ', "cells after the answer are blank");
            else
                Require(shown == Backdrop, "cells away from the answer are untouched");
        }
    }
    const int end = start + static_cast<int>(answer.size());
    const int cursor = CellIndex(screen.RawCursorRow(), 1) + screen.RawCursorColumn() - 1;
    Require(cursor == end, "Enter leaves the cursor just after the answer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > MaxInput)
        return 0;
    FuzzBytes in(data, size);
    const velmo::ScrollRegion region = Regions[in.Byte() % std::size(Regions)];
    int row = in.Within(region.top, region.bottom + 1);
    if (row > region.bottom)
        row = 25;
    const int column = in.Within(1, 80);

    velmo::testing::ScriptedTerminal terminal;
    terminal.keepWaitScreens = false;
    velmo::Console console{terminal};
    velmo::Screen& screen = console.screen;
    FillScreen(screen);
    screen.SetScrollRegion(region.top, region.bottom);
    screen.PlaceCursor(row, column);
    const std::string_view keys = in.Rest();
    velmo::fuzzing::QueueKeys(terminal, reinterpret_cast<const uint8_t*>(keys.data()), keys.size());

    std::string answer;
    try {
        answer = velmo::EditAnswerLine(console);
    } catch (const velmo::BreakRequested&) {
        return 0;
    } catch (const velmo::testing::ScriptExhausted&) {
        return 0;
    }
    Require(answer.size() <= velmo::MaxAnswerLength, "an answer has at most 255 characters");
    const int start = CellIndex(row, column);
    const bool cannotScroll =
        row <= region.bottom &&
        start + static_cast<int>(velmo::MaxAnswerLength) <= CellIndex(region.bottom, 80) + 1;
    if (cannotScroll)
        CheckShownAnswer(screen, start, answer);
    return 0;
}
