#include "platform/ncurses_terminal.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>

#include "platform/cell_glyphs.h"
#include "platform/code_page.h"
#include "platform/key_sequences.h"

// Last: it brings curses and terminfo, whose macros have common names.
#include "platform/ncurses_terminal_state.h"

// Starting and stopping the terminal: the locale, curses' modes, the keys terminfo
// names, the glyphs, and the way back to the shell, also from a signal.

namespace velmo {

namespace {

std::string TerminalName() {
    const char* name = std::getenv("TERM");
    return name != nullptr ? name : "(TERM is not set)";
}

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Only the character type follows the environment: numbers must keep their point.
bool ChooseUtf8Locale() {
    std::setlocale(LC_CTYPE, "");
    if (LocaleIsUtf8())
        return true;
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, name) != nullptr && LocaleIsUtf8())
            return true;
    std::setlocale(LC_CTYPE, "");
    return false;
}

// A capability as bytes to write as they are: its padding ("$<5>"), which only
// tputs would honour, left out.
std::string WithoutPadding(const char* capability) {
    std::string bytes;
    if (capability == nullptr || capability == reinterpret_cast<const char*>(-1))
        return bytes;
    for (const char* at = capability; *at != '\0'; ++at) {
        if (at[0] == '$' && at[1] == '<') {
            const char* end = std::strchr(at, '>');
            if (end != nullptr) {
                at = end;
                continue;
            }
        }
        bytes += *at;
    }
    return bytes;
}

}  // namespace

void NcursesTerminal::State::Start() {
    if (started)
        return;
    api = &Ncurses();
    unicode = ChooseUtf8Locale();
    tcgetattr(STDOUT_FILENO, &shellModes);
    // Our handlers first: ncurses then leaves SIGWINCH, SIGTERM and SIGINT to us.
    signals.emplace();
    curses = api->newTerm(nullptr, stdout, stdin);
    if (curses == nullptr) {
        signals.reset();
        throw std::runtime_error("cannot use the terminal type " + TerminalName());
    }
    if (api->Capability("cup") == nullptr) {
        // Without cursor addressing no screen can be drawn (TERM=dumb).
        api->endWindows();
        api->deleteScreen(curses);
        curses = nullptr;
        signals.reset();
        throw std::runtime_error("the terminal type " + TerminalName() +
                                 " cannot place the cursor");
    }
    started = true;
    const char* alternateScreen = api->Capability("smcup");
    usesAlternateScreen = alternateScreen != nullptr && alternateScreen[0] != '\0';
    WINDOW* window = *api->standardWindow;
    api->rawMode();  // Ctrl+C, Ctrl+S and Ctrl+Q arrive as keys
    api->noEcho();
    api->noNewLine();
    api->metaKeys(window, TRUE);
    api->keypadMode(window, FALSE);  // the key decoder reads the bytes itself
    api->interruptFlush(window, FALSE);
    api->typeAhead(-1);  // draw whole screens even while keys wait
    api->scrollOk(window, FALSE);
    api->insertDeleteLinesOk(window, TRUE);
    api->leaveOk(window, FALSE);
    api->cursorSet(1);

    if (api->hasColors()) {
        api->startColor();
        colorCount = *api->colorCount;
    }
    decoder = KeyDecoder(unicode);
    for (const KeyCapability& capability : KeyCapabilities()) {
        const char* bytes = api->Capability(capability.name);
        // Single bytes (a Backspace sent as Left) are not taken from terminfo.
        if (bytes != nullptr && bytes[0] == '\x1b' && bytes[1] != '\0')
            decoder.AddSequence(bytes, capability.key);
    }
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t glyph = CodePageToUnicode(static_cast<uint8_t>(byte));
        const bool showable = unicode && wcwidth(static_cast<wchar_t>(glyph)) == 1;
        glyphs[byte] = showable ? static_cast<wchar_t>(glyph)
                                : static_cast<wchar_t>(AsciiStandIn(static_cast<uint8_t>(byte)));
    }
    shownValid = false;
    lastContact = SteadyClock::now();
    MeasureWindow();
}

// Prepares what a signal that cannot wait for the terminal's loop writes: normal
// text and cursor, the whole screen to scroll in, the normal screen back (or, without
// one, the cursor below the last row), and the shell's modes.
void NcursesTerminal::State::ArmSignalRestore() {
    const int lineTotal = *api->lineCount;
    std::string bytes = WithoutPadding(api->Capability("sgr0"));
    bytes += WithoutPadding(api->Capability("op"));
    bytes += WithoutPadding(api->Capability("cnorm"));
    bytes += WithoutPadding(api->Capability("rmkx"));
    if (const char* scrollRegion = api->Capability("csr"))
        bytes += WithoutPadding(api->parameters(scrollRegion, 0, lineTotal - 1));
    if (usesAlternateScreen) {
        bytes += WithoutPadding(api->Capability("rmcup"));
    } else {
        bytes += WithoutPadding(api->parameters(api->Capability("cup"), lineTotal - 1, 0));
        bytes += "\r\n";
    }
    signals->ArmTerminalRestore(STDOUT_FILENO, shellModes, bytes);
}

void NcursesTerminal::State::Stop() {
    if (!started)
        return;
    started = false;
    // The shell's prompt comes below the text the program wrote last.
    const int promptRow = cursorColumn == 1 ? cursorRow : cursorRow + 1;
    api->windowAttributesSet(*api->standardWindow, A_NORMAL);
    api->endWindows();
    if (usesAlternateScreen)
        PrintShownRows(promptRow - 1);
    else
        ClearBelow(promptRow);
    std::fflush(stdout);
    api->deleteScreen(curses);
    curses = nullptr;
    signals.reset();
}

NcursesTerminal::NcursesTerminal() : state_(std::make_unique<State>()) {}

NcursesTerminal::~NcursesTerminal() {
    Restore();
}

bool NcursesTerminal::Available() {
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

void NcursesTerminal::Present(const ScreenImage& screen) {
    state_->Show(screen);
}

std::optional<Key> NcursesTerminal::ReadKey(int timeoutMs) {
    return state_->NextKey(timeoutMs);
}

bool NcursesTerminal::KeyWaiting() {
    return state_->decoder.HasKey();
}

void NcursesTerminal::DiscardWaitingKeys() {
    state_->DiscardKeys();
}

void NcursesTerminal::Check() {
    state_->CheckDuringLongWork();
}

void NcursesTerminal::Restore() {
    state_->Stop();
}

}  // namespace velmo
