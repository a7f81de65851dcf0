#include "platform/ncurses_terminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/cell_glyphs.h"
#include "platform/code_page.h"
#include "platform/end_request.h"
#include "platform/key_decoder.h"
#include "platform/screen_image.h"
#include "platform/size_request.h"
#include "platform/terminal_colors.h"
#include "platform/terminal_signals.h"

// curses and terminfo come last: they define macros with common names.
#include <curses.h>
#include <term.h>

namespace velmo {

namespace {

using SteadyClock = std::chrono::steady_clock;

// How long the rest of an escape sequence may take before a waiting ESC counts as
// the Esc key on its own.
constexpr std::chrono::milliseconds EscDelay{25};
// How often a too small window is measured again, in case a resize signal is lost.
constexpr int SizeCheckMs = 250;
// A file full of bell characters must not ring for minutes.
constexpr unsigned MaxBellsAtOnce = 3;
// Work that has not looked at the terminal for this long is deaf to it: only then
// does the check of long work look at the signals and the keyboard itself, so a
// program that reads keys between its steps keeps acting on them there.
constexpr std::chrono::milliseconds DeafAfter{500};
constexpr std::chrono::milliseconds KeyLookInterval{100};

// xterm's request to make the window 25 rows by 80 columns.
constexpr const char* ResizeRequest = "\x1b[8;25;80t";

void Emit(const char* capability) {
    if (capability != nullptr && capability != reinterpret_cast<const char*>(-1))
        tputs(capability, 1, putchar);
}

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

}  // namespace

struct NcursesTerminal::State {
    bool started = false;
    bool unicode = false;
    bool usesAlternateScreen = false;
    SCREEN* curses = nullptr;
    std::optional<TerminalSignals> signals;
    KeyDecoder decoder;
    SteadyClock::time_point lastByteAt{};
    int colorCount = 0;
    std::array<wchar_t, 256> glyphs{};
    std::map<std::pair<int, int>, short> pairs;
    short nextPair = 1;

    // What the terminal shows: a copy of the model as last presented.
    std::array<std::array<Cell, ScreenColumns>, ScreenRows> shown{};
    bool shownValid = false;
    uint64_t shownGeneration = 0;
    int cursorRow = 1;
    int cursorColumn = 1;
    unsigned bellsRung = 0;
    bool sizeRequestSent = false;
    // The terminal's modes as the shell left them, for the way back from a signal.
    termios shellModes{};
    // The last time the program asked for a key or showed the screen, and the last
    // time the check of long work looked at the keyboard.
    SteadyClock::time_point lastContact{};
    SteadyClock::time_point lastKeyLook{};
    // Keys the check of long work took from the decoder; ReadKey gives them first.
    std::deque<Key> heldKeys;

    void Start();
    void Stop();
    void ArmSignalRestore();
    void PrintShownRows(int rowCount);
    void ClearBelow(int promptRow);
    void EmitColor(const TerminalColor& color);
    std::string GlyphText(uint8_t character) const;

    void HandleSignals();
    void CheckDuringLongWork();
    void EndOnKeysWhileTooSmall();
    void MeasureWindow();
    bool Resize();
    void WaitUntilLargeEnough();
    void RepaintFromCopy();

    void DrawCell(int row, int column, const Cell& cell);
    short PairFor(const TerminalColor& color);
    void PlaceTerminalCursor();

    bool WaitForInput(int timeoutMs);
    void ReadWaitingBytes();
    void FlushStaleSequence();
    void BeepForRefusedCharacters();
};

void NcursesTerminal::State::Start() {
    if (started)
        return;
    unicode = ChooseUtf8Locale();
    tcgetattr(STDOUT_FILENO, &shellModes);
    // Our handlers first: ncurses then leaves SIGWINCH, SIGTERM and SIGINT to us.
    signals.emplace();
    curses = newterm(nullptr, stdout, stdin);
    if (curses == nullptr) {
        signals.reset();
        throw std::runtime_error("cannot use the terminal type " + TerminalName());
    }
    if (cursor_address == nullptr) {
        // Without cursor addressing no screen can be drawn (TERM=dumb).
        endwin();
        delscreen(curses);
        curses = nullptr;
        signals.reset();
        throw std::runtime_error("the terminal type " + TerminalName() +
                                 " cannot place the cursor");
    }
    started = true;
    usesAlternateScreen = enter_ca_mode != nullptr && enter_ca_mode[0] != '\0';
    raw();  // Ctrl+C, Ctrl+S and Ctrl+Q arrive as keys
    noecho();
    nonl();
    meta(stdscr, TRUE);
    keypad(stdscr, FALSE);  // the key decoder reads the bytes itself
    intrflush(stdscr, FALSE);
    typeahead(-1);  // draw whole screens even while keys wait
    scrollok(stdscr, FALSE);
    idlok(stdscr, TRUE);
    leaveok(stdscr, FALSE);
    curs_set(1);

    if (has_colors()) {
        start_color();
        colorCount = COLORS;
    }
    decoder = KeyDecoder(unicode);
    for (const KeyCapability& capability : KeyCapabilities()) {
        char* bytes = tigetstr(const_cast<char*>(capability.name));
        // Single bytes (a Backspace sent as Left) are not taken from terminfo.
        if (bytes != nullptr && bytes != reinterpret_cast<char*>(-1) && bytes[0] == '\x1b' &&
            bytes[1] != '\0')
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

namespace {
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

// Prepares what a signal that cannot wait for the terminal's loop writes: normal
// text and cursor, the whole screen to scroll in, the normal screen back (or, without
// one, the cursor below the last row), and the shell's modes.
void NcursesTerminal::State::ArmSignalRestore() {
    std::string bytes = WithoutPadding(exit_attribute_mode);
    bytes += WithoutPadding(orig_pair);
    bytes += WithoutPadding(cursor_normal);
    bytes += WithoutPadding(keypad_local);
    if (change_scroll_region != nullptr)
        bytes += WithoutPadding(tiparm(change_scroll_region, 0, LINES - 1));
    if (usesAlternateScreen) {
        bytes += WithoutPadding(exit_ca_mode);
    } else {
        bytes += WithoutPadding(tiparm(cursor_address, LINES - 1, 0));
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
    attrset(A_NORMAL);
    endwin();
    if (usesAlternateScreen)
        PrintShownRows(promptRow - 1);
    else
        ClearBelow(promptRow);
    std::fflush(stdout);
    delscreen(curses);
    curses = nullptr;
    signals.reset();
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
        Emit(exit_attribute_mode);
        std::fputs("\r\n", stdout);
    }
}

void NcursesTerminal::State::ClearBelow(int promptRow) {
    // The program drew on the normal screen, which stays as it is above the prompt.
    if (change_scroll_region != nullptr)
        Emit(tiparm(change_scroll_region, 0, LINES - 1));
    if (promptRow <= LINES) {
        Emit(tiparm(cursor_address, promptRow - 1, 0));
    } else {
        Emit(tiparm(cursor_address, LINES - 1, 0));
        std::fputs("\r\n", stdout);
    }
    Emit(clr_eos != nullptr ? clr_eos : clr_eol);
}

void NcursesTerminal::State::EmitColor(const TerminalColor& color) {
    Emit(exit_attribute_mode);
    if (color.bold)
        Emit(enter_bold_mode);
    if (color.blink)
        Emit(enter_blink_mode);
    if (color.foreground >= 0 && set_a_foreground != nullptr) {
        Emit(tiparm(set_a_foreground, color.foreground));
        Emit(tiparm(set_a_background, color.background));
    }
}

std::string NcursesTerminal::State::GlyphText(uint8_t character) const {
    const wchar_t glyph = glyphs[character];
    return unicode ? EncodeUtf8(static_cast<char32_t>(glyph))
                   : std::string(1, static_cast<char>(glyph));
}

namespace {
// A signal that ends the program unwinds it from here, so that everything it holds
// is written out and ended before the terminal is given back.
[[noreturn]] void EndOnSignal(int signal) {
    throw EndRequested{signal};
}
}  // namespace

void NcursesTerminal::State::HandleSignals() {
    lastContact = SteadyClock::now();
    if (int signal = signals->EndSignal())
        EndOnSignal(signal);
    if (signals->TakeResize()) {
        MeasureWindow();
        RepaintFromCopy();
    }
}

void NcursesTerminal::State::CheckDuringLongWork() {
    if (!started)
        return;
    const SteadyClock::time_point now = SteadyClock::now();
    if (now - lastContact < DeafAfter)
        return;
    if (int signal = signals->EndSignal())
        EndOnSignal(signal);
    if (now - lastKeyLook < KeyLookInterval)
        return;
    lastKeyLook = now;
    WaitForInput(0);
    while (std::optional<Key> key = decoder.Next()) {
        if (*key == CharacterKey(KeyCode::CtrlC)) {
            heldKeys.clear();
            throw BreakRequested{};
        }
        heldKeys.push_back(*key);
    }
}

// While the window is too small nothing can be typed for the program: Ctrl+C, q and
// Esc end it at once, any other key is dropped.
void NcursesTerminal::State::EndOnKeysWhileTooSmall() {
    FlushStaleSequence();
    while (std::optional<Key> key = decoder.Next()) {
        if (*key == CharacterKey(KeyCode::CtrlC))
            EndOnSignal(SIGINT);
        if (*key == CharacterKey('q') || *key == CharacterKey('Q') ||
            *key == CharacterKey(KeyCode::Esc))
            throw EndRequested{0};
    }
}

// Takes the window's present size over into curses; true when it is too small.
bool NcursesTerminal::State::Resize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        (size.ws_row != LINES || size.ws_col != COLS))
        resizeterm(size.ws_row, size.ws_col);
    return LINES < ScreenRows || COLS < ScreenColumns;
}

void NcursesTerminal::State::MeasureWindow() {
    const bool tooSmall = Resize();
    ArmSignalRestore();  // for the window's present size
    if (tooSmall) {
        WaitUntilLargeEnough();
        ArmSignalRestore();
    }
}

void NcursesTerminal::State::WaitUntilLargeEnough() {
    if (!sizeRequestSent) {
        putp(ResizeRequest);
        sizeRequestSent = true;
    }
    heldKeys.clear();
    do {
        attrset(A_NORMAL);
        erase();
        const std::vector<std::string> request = SizeRequestLines(LINES, COLS);
        for (size_t row = 0; row < request.size(); ++row)
            mvaddnstr(static_cast<int>(row), 0, request[row].c_str(), COLS);
        refresh();
        const int wait = decoder.Pending() ? static_cast<int>(EscDelay.count()) + 1 : SizeCheckMs;
        WaitForInput(wait);
        if (int signal = signals->EndSignal())
            EndOnSignal(signal);
        EndOnKeysWhileTooSmall();
        signals->TakeResize();
    } while (Resize());
    decoder.Clear();
    sizeRequestSent = false;
}

void NcursesTerminal::State::RepaintFromCopy() {
    attrset(A_NORMAL);
    erase();
    clearok(curscr, TRUE);
    if (shownValid) {
        for (int row = 1; row <= ScreenRows; ++row)
            for (int column = 1; column <= ScreenColumns; ++column)
                DrawCell(row, column, shown[row - 1][column - 1]);
        PlaceTerminalCursor();
    }
    refresh();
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
    setcchar(&shape, text, attributes, PairFor(color), nullptr);
    // The last cell of the last row reports an error but is drawn all the same.
    mvadd_wch(row - 1, column - 1, &shape);
}

short NcursesTerminal::State::PairFor(const TerminalColor& color) {
    if (colorCount < 8)
        return 0;
    const auto key = std::make_pair(color.foreground, color.background);
    if (auto found = pairs.find(key); found != pairs.end())
        return found->second;
    if (nextPair >= COLOR_PAIRS)
        return 0;
    const short pair = nextPair++;
    init_pair(pair, static_cast<short>(color.foreground), static_cast<short>(color.background));
    pairs.emplace(key, pair);
    return pair;
}

void NcursesTerminal::State::PlaceTerminalCursor() {
    // In the end-of-row state the model's cursor stands in column 81.
    move(cursorRow - 1, std::min(cursorColumn, ScreenColumns) - 1);
}

bool NcursesTerminal::State::WaitForInput(int timeoutMs) {
    std::array<pollfd, 2> waits = {pollfd{STDIN_FILENO, POLLIN, 0},
                                   pollfd{signals->WakeDescriptor(), POLLIN, 0}};
    const int ready = poll(waits.data(), waits.size(), timeoutMs);
    if (ready <= 0)
        return false;
    if (waits[1].revents != 0)
        signals->Drain();
    if (waits[0].revents & (POLLHUP | POLLERR | POLLNVAL))
        EndOnSignal(SIGHUP);  // the terminal is gone
    if (waits[0].revents & POLLIN)
        ReadWaitingBytes();
    return true;
}

void NcursesTerminal::State::ReadWaitingBytes() {
    std::array<char, 256> bytes;
    const ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
    if (count == 0)
        EndOnSignal(SIGHUP);  // end of input: nobody can type any more
    if (count < 0)
        return;
    decoder.Feed(std::string_view(bytes.data(), static_cast<size_t>(count)));
    lastByteAt = SteadyClock::now();
}

void NcursesTerminal::State::FlushStaleSequence() {
    if (decoder.Pending() && SteadyClock::now() - lastByteAt >= EscDelay)
        decoder.Flush();
}

void NcursesTerminal::State::BeepForRefusedCharacters() {
    if (decoder.TakeRefusedCount() > 0)
        beep();
}

NcursesTerminal::NcursesTerminal() : state_(std::make_unique<State>()) {}

NcursesTerminal::~NcursesTerminal() {
    Restore();
}

bool NcursesTerminal::Available() {
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

void NcursesTerminal::Present(const ScreenImage& screen) {
    State& s = *state_;
    s.Start();
    s.HandleSignals();
    const bool cellsChanged = !s.shownValid || screen.generation != s.shownGeneration;
    const int row = screen.cursorRow;
    const int column = screen.cursorColumn;
    const bool cursorMoved = row != s.cursorRow || column != s.cursorColumn;
    const bool bellsDue = screen.bellCount != s.bellsRung;
    if (!cellsChanged && !cursorMoved && !bellsDue)
        return;
    if (cellsChanged) {
        for (int r = 1; r <= ScreenRows; ++r) {
            for (int c = 1; c <= ScreenColumns; ++c) {
                const Cell& cell = screen.At(r, c);
                Cell& shownCell = s.shown[r - 1][c - 1];
                if (!s.shownValid || !(cell == shownCell)) {
                    shownCell = cell;
                    s.DrawCell(r, c, cell);
                }
            }
        }
        s.shownValid = true;
        s.shownGeneration = screen.generation;
    }
    s.cursorRow = row;
    s.cursorColumn = column;
    s.PlaceTerminalCursor();
    if (bellsDue) {
        const unsigned due = screen.bellCount - s.bellsRung;
        for (unsigned i = 0; i < std::min(due, MaxBellsAtOnce); ++i)
            beep();
        s.bellsRung = screen.bellCount;
    }
    refresh();
}

std::optional<Key> NcursesTerminal::ReadKey(int timeoutMs) {
    State& s = *state_;
    s.Start();
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    bool looked = false;
    for (;;) {
        s.HandleSignals();
        if (!s.heldKeys.empty()) {
            const Key key = s.heldKeys.front();
            s.heldKeys.pop_front();
            return key;
        }
        s.FlushStaleSequence();
        s.BeepForRefusedCharacters();
        if (std::optional<Key> key = s.decoder.Next())
            return key;
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - SteadyClock::now());
            wait = static_cast<int>(std::max<int64_t>(left.count(), 0));
        }
        if (s.decoder.Pending()) {
            const auto escLeft = std::chrono::duration_cast<std::chrono::milliseconds>(
                s.lastByteAt + EscDelay - SteadyClock::now());
            const int escWait = static_cast<int>(std::max<int64_t>(escLeft.count(), 0)) + 1;
            wait = wait < 0 ? escWait : std::min(wait, escWait);
        }
        if (wait == 0 && looked)
            return std::nullopt;
        s.WaitForInput(wait);
        looked = true;
    }
}

bool NcursesTerminal::KeyWaiting() {
    return state_->decoder.HasKey();
}

void NcursesTerminal::DiscardWaitingKeys() {
    State& s = *state_;
    s.Start();
    tcflush(STDIN_FILENO, TCIFLUSH);
    while (s.WaitForInput(0)) {
    }
    s.decoder.Clear();
    s.heldKeys.clear();
}

void NcursesTerminal::Check() {
    state_->CheckDuringLongWork();
}

void NcursesTerminal::Restore() {
    state_->Stop();
}

}  // namespace velmo
