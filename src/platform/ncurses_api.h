#pragma once

// curses and terminfo for their types and declarations only: the calls go through the
// table below, so these headers come last where they are included.
#include <curses.h>
#include <term.h>

namespace velmo {

// The calls and variables of ncursesw (and of the terminfo library behind it) that
// the menus' terminal uses. The library is loaded when the menus first take the
// terminal, so that the runs without a terminal (velmo --report in a script, cron)
// neither map it nor run its start-up code.
struct NcursesApi {
    decltype(&newterm) newTerm;
    decltype(&delscreen) deleteScreen;
    decltype(&endwin) endWindows;
    decltype(&raw) rawMode;
    decltype(&noecho) noEcho;
    decltype(&nonl) noNewLine;
    decltype(&meta) metaKeys;
    decltype(&keypad) keypadMode;
    decltype(&intrflush) interruptFlush;
    decltype(&typeahead) typeAhead;
    decltype(&scrollok) scrollOk;
    decltype(&idlok) insertDeleteLinesOk;
    decltype(&leaveok) leaveOk;
    decltype(&clearok) clearOk;
    decltype(&curs_set) cursorSet;
    decltype(&has_colors) hasColors;
    decltype(&start_color) startColor;
    decltype(&init_pair) initPair;
    decltype(&resizeterm) resizeTerm;
    decltype(&wattrset) windowAttributesSet;
    decltype(&werase) windowErase;
    decltype(&wmove) windowMove;
    decltype(&waddnstr) windowAddText;
    decltype(&wadd_wch) windowAddWideCharacter;
    decltype(&wrefresh) windowRefresh;
    decltype(&setcchar) setWideCharacter;
    decltype(&beep) ringBell;
    decltype(&tigetstr) stringCapability;
    decltype(&tiparm) parameters;
    decltype(&tputs) putString;
    decltype(&putp) put;
    WINDOW** standardWindow;
    WINDOW** currentScreen;
    int* lineCount;    // LINES
    int* columnCount;  // COLS
    int* colorCount;   // COLORS
    int* pairCount;    // COLOR_PAIRS

    // The terminal's capability of that terminfo name, or nullptr when it has none.
    const char* Capability(const char* name) const;
};

// Loads ncursesw the first time and answers its calls; throws std::runtime_error
// (the terminal cannot be used) when the library or one of its names is missing.
const NcursesApi& Ncurses();

}  // namespace velmo
