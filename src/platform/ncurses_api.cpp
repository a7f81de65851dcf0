/*
 * Fills a table with the addresses of ncursesw's functions and variables at run time, so callers
 * reach the library through pointers. Ncurses runs Load on first use and hands the same table to
 * every later caller; a failure on the way leaves as an exception.
 */
#include "platform/ncurses_api.h"

#include <stdexcept>
#include <string>

#include "platform/loaded_library.h"

namespace velmo {

namespace {

// The soname of the ncursesw ABI the headers describe (Debian's libncursesw6); the
// terminfo calls come from the library it depends on.
constexpr const char* NcurseswName = "libncursesw.so.6";

// Given to LoadedLibrary as its failure handler; because it throws, Load does not return a partly
// filled table.
[[noreturn]] void LoadFailure(const std::string& what) {
    throw std::runtime_error("the terminal library cannot be loaded: " + what);
}

NcursesApi Load() {
    // Never unloaded: curses keeps its screens and the terminal's state.
    const LoadedLibrary library(NcurseswName, LoadFailure);
    NcursesApi api{};
    // Each member is tied to its symbol by a string the compiler cannot check against the member's
    // type, so a wrong name here would call one function with another's signature.
    library.Find(api.newTerm, "newterm");
    library.Find(api.deleteScreen, "delscreen");
    library.Find(api.endWindows, "endwin");
    library.Find(api.rawMode, "raw");
    library.Find(api.noEcho, "noecho");
    library.Find(api.noNewLine, "nonl");
    library.Find(api.metaKeys, "meta");
    library.Find(api.keypadMode, "keypad");
    library.Find(api.interruptFlush, "intrflush");
    library.Find(api.typeAhead, "typeahead");
    library.Find(api.scrollOk, "scrollok");
    library.Find(api.insertDeleteLinesOk, "idlok");
    library.Find(api.leaveOk, "leaveok");
    library.Find(api.clearOk, "clearok");
    library.Find(api.cursorSet, "curs_set");
    library.Find(api.hasColors, "has_colors");
    library.Find(api.startColor, "start_color");
    library.Find(api.initPair, "init_pair");
    library.Find(api.resizeTerm, "resizeterm");
    library.Find(api.windowAttributesSet, "wattrset");
    library.Find(api.windowErase, "werase");
    library.Find(api.windowMove, "wmove");
    library.Find(api.windowAddText, "waddnstr");
    library.Find(api.windowAddWideCharacter, "wadd_wch");
    library.Find(api.windowRefresh, "wrefresh");
    library.Find(api.setWideCharacter, "setcchar");
    library.Find(api.ringBell, "beep");
    library.Find(api.stringCapability, "tigetstr");
    library.Find(api.parameters, "tiparm");
    library.Find(api.putString, "tputs");
    library.Find(api.put, "putp");
    // From here on the addresses are those of variables, so callers read the current value on each
    // use; stdscr, for one, is set only once newterm has run.
    library.Find(api.standardWindow, "stdscr");
    library.Find(api.currentScreen, "curscr");
    library.Find(api.lineCount, "LINES");
    library.Find(api.columnCount, "COLS");
    library.Find(api.colorCount, "COLORS");
    library.Find(api.pairCount, "COLOR_PAIRS");
    return api;
}

}  // namespace

// tigetstr answers -1 for a name that is no string capability and null for one the terminal lacks;
// both become nullptr. It needs a terminal set up first, as newterm does.
const char* NcursesApi::Capability(const char* name) const {
    const char* found = stringCapability(const_cast<char*>(name));
    return found == reinterpret_cast<const char*>(-1) ? nullptr : found;
}

const NcursesApi& Ncurses() {
    // A failed load throws out of the initialiser, so a later start tries again.
    static const NcursesApi api = Load();
    return api;
}

}  // namespace velmo
