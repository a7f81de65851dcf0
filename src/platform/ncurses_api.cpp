#include "platform/ncurses_api.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace velmo {

namespace {

// The soname of the ncursesw ABI the headers describe (Debian's libncursesw6); the
// terminfo calls come from the library it depends on.
constexpr const char* NcurseswName = "libncursesw.so.6";

std::runtime_error LoadFailure(const std::string& what) {
    return std::runtime_error("the terminal library cannot be loaded: " + what);
}

template <typename Name>
void Find(void* library, Name& name, const char* symbol) {
    void* found = ::dlsym(library, symbol);
    if (found == nullptr)
        throw LoadFailure(std::string(symbol) + " not found in " + NcurseswName);
    name = reinterpret_cast<Name>(found);
}

NcursesApi Load() {
    // Never unloaded: curses keeps its screens and the terminal's state.
    void* library = ::dlopen(NcurseswName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* why = ::dlerror();
        throw LoadFailure(why != nullptr ? why : NcurseswName);
    }
    NcursesApi api{};
    Find(library, api.newTerm, "newterm");
    Find(library, api.deleteScreen, "delscreen");
    Find(library, api.endWindows, "endwin");
    Find(library, api.rawMode, "raw");
    Find(library, api.noEcho, "noecho");
    Find(library, api.noNewLine, "nonl");
    Find(library, api.metaKeys, "meta");
    Find(library, api.keypadMode, "keypad");
    Find(library, api.interruptFlush, "intrflush");
    Find(library, api.typeAhead, "typeahead");
    Find(library, api.scrollOk, "scrollok");
    Find(library, api.insertDeleteLinesOk, "idlok");
    Find(library, api.leaveOk, "leaveok");
    Find(library, api.clearOk, "clearok");
    Find(library, api.cursorSet, "curs_set");
    Find(library, api.hasColors, "has_colors");
    Find(library, api.startColor, "start_color");
    Find(library, api.initPair, "init_pair");
    Find(library, api.resizeTerm, "resizeterm");
    Find(library, api.windowAttributesSet, "wattrset");
    Find(library, api.windowErase, "werase");
    Find(library, api.windowMove, "wmove");
    Find(library, api.windowAddText, "waddnstr");
    Find(library, api.windowAddWideCharacter, "wadd_wch");
    Find(library, api.windowRefresh, "wrefresh");
    Find(library, api.setWideCharacter, "setcchar");
    Find(library, api.ringBell, "beep");
    Find(library, api.stringCapability, "tigetstr");
    Find(library, api.parameters, "tiparm");
    Find(library, api.putString, "tputs");
    Find(library, api.put, "putp");
    Find(library, api.standardWindow, "stdscr");
    Find(library, api.currentScreen, "curscr");
    Find(library, api.lineCount, "LINES");
    Find(library, api.columnCount, "COLS");
    Find(library, api.colorCount, "COLORS");
    Find(library, api.pairCount, "COLOR_PAIRS");
    return api;
}

}  // namespace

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
