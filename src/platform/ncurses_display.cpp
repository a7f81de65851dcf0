// Drawing: the screen model as cells of curses, only the cells that changed, with the
// colour pairs made as they are first needed; the copy of what is shown, for a repaint
// after a resize and for the last screen written out again as the program ends.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/code_page.h"
#include "platform/screen_image.h"
#include "platform/terminal_colors.h"

// Last: it brings curses and terminfo, whose macros have common names.
#include "platform/ncurses_terminal_state.h"

namespace velmo {

namespace {
// A file full of bell characters must not ring for minutes.
constexpr unsigned MaxBellsAtOnce = 3;
}  // namespace

void NcursesTerminal::State::Show(const ScreenImage& screen) {
    Start();
    HandleSignals();
    const bool cellsChanged = !shownValid || screen.generation != shownGeneration;
    const int row = screen.cursorRow;
    const int column = screen.cursorColumn;
    const bool cursorMoved = row != cursorRow || column != cursorColumn;
    const bool bellsDue = screen.bellCount != bellsRung;
    if (!cellsChanged && !cursorMoved && !bellsDue)
        return;
    if (cellsChanged) {
        for (int r = 1; r <= ScreenRows; ++r) {
            for (int c = 1; c <= ScreenColumns; ++c) {
                const Cell& cell = screen.At(r, c);
                Cell& shownCell = shown[r - 1][c - 1];
                if (!shownValid || !(cell == shownCell)) {
                    shownCell = cell;
                    DrawCell(r, c, cell);
                }
            }
        }
        shownValid = true;
        shownGeneration = screen.generation;
    }
    cursorRow = row;
    cursorColumn = column;
    PlaceTerminalCursor();
    if (bellsDue) {
        const unsigned due = screen.bellCount - bellsRung;
        for (unsigned i = 0; i < std::min(due, MaxBellsAtOnce); ++i)
            api->ringBell();
        bellsRung = screen.bellCount;
    }
    api->windowRefresh(*api->standardWindow);
}

void NcursesTerminal::State::DrawCell(int row, int column, const Cell& cell) {
    const TerminalColor color = MapCellColors(cell.foreground, cell.background, colorCount);
    attr_t attributes = A_NORMAL;
    if (color.bold)
        attributes |= A_BOLD;
    if (color.blink)
        attributes |= A_BLINK;
    if (colorCount < 8 && cell.background != 0)
        attributes |= A_REVERSE;  // without colours, coloured backgrounds stand out
    const wchar_t text[2] = {glyphs[cell.character], L'\0'};
    cchar_t shape;
    api->setWideCharacter(&shape, text, attributes, PairFor(color), nullptr);
    // The last cell of the last row reports an error but is drawn all the same.
    WINDOW* window = *api->standardWindow;
    if (api->windowMove(window, row - 1, column - 1) != ERR)
        api->windowAddWideCharacter(window, &shape);
}

short NcursesTerminal::State::PairFor(const TerminalColor& color) {
    if (colorCount < 8)
        return 0;
    const auto key = std::make_pair(color.foreground, color.background);
    if (auto found = pairs.find(key); found != pairs.end())
        return found->second;
    if (nextPair >= *api->pairCount)
        return 0;
    const short pair = nextPair++;
    api->initPair(pair, static_cast<short>(color.foreground), static_cast<short>(color.background));
    pairs.emplace(key, pair);
    return pair;
}

void NcursesTerminal::State::PlaceTerminalCursor() {
    // In the end-of-row state the model's cursor stands in column 81.
    api->windowMove(*api->standardWindow, cursorRow - 1, std::min(cursorColumn, ScreenColumns) - 1);
}

void NcursesTerminal::State::RepaintFromCopy() {
    WINDOW* window = *api->standardWindow;
    api->windowAttributesSet(window, A_NORMAL);
    api->windowErase(window);
    api->clearOk(*api->currentScreen, TRUE);
    if (shownValid) {
        for (int row = 1; row <= ScreenRows; ++row)
            for (int column = 1; column <= ScreenColumns; ++column)
                DrawCell(row, column, shown[row - 1][column - 1]);
        PlaceTerminalCursor();
    }
    api->windowRefresh(window);
}

void NcursesTerminal::State::PrintShownRows(int rowCount) {
    // Back on the normal screen, where the shell left its cursor: the last screen is
    // written out again as plain output, so it stays visible and in the scrollback.
    if (!shownValid)
        return;
    for (int row = 1; row <= std::min(rowCount, ScreenRows); ++row) {
        std::optional<TerminalColor> current;
        for (const Cell& cell : shown[row - 1]) {
            const TerminalColor color = MapCellColors(cell.foreground, cell.background, colorCount);
            if (color != current) {
                EmitColor(color);
                current = color;
            }
            std::fputs(GlyphText(cell.character).c_str(), stdout);
        }
        Emit(api->Capability("sgr0"));
        std::fputs("\r\n", stdout);
    }
}

void NcursesTerminal::State::ClearBelow(int promptRow) {
    // The program drew on the normal screen, which stays as it is above the prompt.
    const int lineTotal = *api->lineCount;
    const char* cursorAddress = api->Capability("cup");
    if (const char* scrollRegion = api->Capability("csr"))
        Emit(api->parameters(scrollRegion, 0, lineTotal - 1));
    if (promptRow <= lineTotal) {
        Emit(api->parameters(cursorAddress, promptRow - 1, 0));
    } else {
        Emit(api->parameters(cursorAddress, lineTotal - 1, 0));
        std::fputs("\r\n", stdout);
    }
    const char* clearToEnd = api->Capability("ed");
    Emit(clearToEnd != nullptr ? clearToEnd : api->Capability("el"));
}

void NcursesTerminal::State::EmitColor(const TerminalColor& color) {
    Emit(api->Capability("sgr0"));
    if (color.bold)
        Emit(api->Capability("bold"));
    if (color.blink)
        Emit(api->Capability("blink"));
    const char* foreground = api->Capability("setaf");
    if (color.foreground >= 0 && foreground != nullptr) {
        Emit(api->parameters(foreground, color.foreground));
        Emit(api->parameters(api->Capability("setab"), color.background));
    }
}

std::string NcursesTerminal::State::GlyphText(uint8_t character) const {
    const wchar_t glyph = glyphs[character];
    return unicode ? EncodeUtf8(static_cast<char32_t>(glyph))
                   : std::string(1, static_cast<char>(glyph));
}

}  // namespace velmo
