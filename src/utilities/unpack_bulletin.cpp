#include "utilities/unpack_bulletin.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "channels/file_exists.h"
#include "console/bulletin_url.h"
#include "console/program.h"
#include "platform/clock.h"
#include "platform/dos_names.h"
#include "platform/failure.h"
#include "platform/process_runner.h"
#include "platform/terminal.h"
#include "platform/terminal_key_bytes.h"
#include "screen/pause_prompts.h"
#include "screen/screen_conventions.h"
#include "utilities/download_window.h"
#include "utilities/program_output.h"
#include "utilities/repeated_break.h"

namespace velmo {

namespace {

constexpr int WindowTop = 3;
constexpr int WindowBottom = 24;
// Ctrl+C typed for the unpacking program may still be on its way when the program
// has ended (typed while it ended, or the second and third of the three that end it):
// for this long after its end the pause drops them, instead of ending VELMO.
constexpr double BreaksDroppedSeconds = 1.0;

// Drops Ctrl+C at the console's reads until the time has passed.
class DroppedBreaks {
  public:
    DroppedBreaks(Program& program, double until) : console_(program.console) {
        Clock& clock = program.host.clock;
        console_.dropKey = [&clock, until](Key key) {
            return key == CharacterKey(KeyCode::CtrlC) && clock.MonotonicSeconds() < until;
        };
    }
    DroppedBreaks(const DroppedBreaks&) = delete;
    DroppedBreaks& operator=(const DroppedBreaks&) = delete;
    ~DroppedBreaks() { console_.dropKey = nullptr; }

  private:
    Console& console_;
};

// Names a missing file on its own row; true when the file is there.
bool CheckPresent(Program& program, const std::string& name) {
    if (FileExists(program.host.names, name))
        return true;
    Screen& screen = program.console.screen;
    screen.WriteText(Highlight(screen, name));
    screen.WriteText(NotFoundText);
    screen.EndLine();
    return false;
}

// Runs the unpacking program itself rather than a command interpreter, so that no
// shell ever reads the names: a bulletin name holding ";" or "&" runs nothing else.
// The command line is still measured as the interpreter would have received it.
// Gives the time of the program's end, on the monotonic clock.
double RunUnpacker(Program& program, const std::string& packedName) {
    Screen& screen = program.console.screen;
    Terminal& terminal = program.console.terminal;
    const std::string& unpacker = program.settings.UnpackerPath;

    screen.SetScrollRegion(WindowTop, WindowBottom);
    SetColors(screen, UnpackColors);
    screen.ClearRegion();
    screen.EndLine();

    if (unpacker.size() + 1 + packedName.size() > LongestCommandLine)
        throw Failure(
            FailureKind::IllegalFunctionCall,
            "command line longer than " + std::to_string(LongestCommandLine) + " characters");
    std::string programPath = program.host.names.ResolveExisting(unpacker).string();
    std::filesystem::path packedPath = program.host.names.ResolveExisting(packedName);

    ProgramOutputWriter writer(screen);
    RepeatedBreak breaks;
    ProcessIo io;
    io.output = [&](std::string_view bytes) {
        writer.Write(bytes);
        program.console.Show();
    };
    io.input = [&](int timeoutMs) {
        std::optional<Key> key = terminal.ReadKey(timeoutMs);
        if (key == CharacterKey(KeyCode::CtrlC) &&
            breaks.Note(program.host.clock.MonotonicSeconds()))
            io.endProgram = true;
        return key ? KeyToTerminalBytes(*key) : std::string();
    };
    program.console.Show();
    // In the packed bulletin's folder, so that what it unpacks lands beside it, where
    // the bulletin is looked for.
    program.host.processes.Run(programPath, {packedPath.string()},
                               packedPath.parent_path().string(), io);
    const double endedAt = program.host.clock.MonotonicSeconds();

    // A cursor left below the window is brought back into it.
    if (screen.RawCursorRow() > WindowBottom)
        screen.EndLine();
    screen.SetScrollRegion();
    return endedAt;
}

}  // namespace

void UnpackBulletin(Program& program) {
    Screen& screen = program.console.screen;
    WriteTitleScreen(screen, TitleText(WideDash, {"Unpacking"}));
    screen.EndLine();

    const std::string packedName = program.settings.PackedBulletinPath();
    // A URL is downloaded rather than unpacked.
    if (IsBulletinUrl(packedName)) {
        DownloadBulletin(program, packedName);
        PauseContinue(program.console);
        return;
    }
    bool unpackerPresent = CheckPresent(program, program.settings.UnpackerPath);
    bool bulletinPresent = CheckPresent(program, packedName);
    if (!unpackerPresent || !bulletinPresent) {
        PauseContinue(program.console);
        return;
    }
    const double endedAt = RunUnpacker(program, packedName);
    DroppedBreaks dropped(program, endedAt + BreaksDroppedSeconds);
    // The pause stays in the colours the run left: white on black after a run.
    PauseContinue(program.console);
}

}  // namespace velmo
