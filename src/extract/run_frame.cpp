/*
 * Holds the steps that the extraction runs share, from checking the bulletin and opening the
 * channels to writing headings, reports and printed copies. OpenRunChannels has to come before the
 * writing steps, because it records the destination's kind, which IsScreenDestination reads, and
 * opens the output they write to. In WriteRunSet a screen destination gets a title screen and a
 * pause that offers a print or a quit, while other destinations get a separator line and no pause.
 */
#include "extract/run_frame.h"

#include <filesystem>
#include <optional>
#include <string>

#include "console/program.h"
#include "elements/element_report.h"
#include "extract/run_bulletin.h"
#include "platform/clock.h"
#include "platform/device_names.h"
#include "platform/dos_names.h"
#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/text_rules.h"
#include "screen/pause_prompts.h"
#include "screen/prompt.h"
#include "screen/screen_conventions.h"

namespace velmo {

namespace {

constexpr std::string_view DataFromText = "Data from ";
constexpr std::string_view StopHintText = "Type any key to stop";
constexpr std::string_view SetTitleText = "Satellite data from ";
constexpr std::string_view PrintedText = " printed.";
constexpr int NoticeRow = 24;
constexpr double PrintedCopyWaitSeconds = 1.0;
// The parentheses matter: they make 73 dashes, where braces would make a string of two characters.
const std::string SeparatorLine(73, '-');

// A destination that is the bulletin or the configuration file, however differently
// the names are written, would be emptied by the run: refused before anything opens.
void RefuseFilesOfTheProgramAsDestination(const Program& program) {
    const Settings& settings = program.settings;
    // Device names are let through before any file identity is looked up.
    if (NamesDevice(settings.Destination))
        return;
    std::optional<FileIdentity> destination =
        ExistingFileIdentity(program.host.names, settings.Destination);
    // A destination that does not exist yet cannot be one of the two files.
    if (!destination)
        return;
    // The destination holds a value here, so a missing bulletin or configuration file, which gives
    // nullopt, does not compare equal to it.
    if (destination == RunBulletinIdentity(program) ||
        destination == ExistingFileIdentity(program.host.names, ConfigFileName))
        throw Failure(FailureKind::FileAlreadyOpen, settings.Destination);
}

void WaitPastOneSecond(Clock& clock) {
    double start = clock.MonotonicSeconds();
    // With a start of 10.0 the loop still runs at 11.0 and ends at the first reading above it.
    while (clock.MonotonicSeconds() <= start + PrintedCopyWaitSeconds)
        clock.Nap();
}

}  // namespace

bool CheckBulletin(Program& program) {
    std::string path = program.settings.BulletinPath();
    if (RunBulletinExists(program))
        return true;
    Screen& screen = program.console.screen;
    screen.WriteText(path + std::string(NotFoundText));
    screen.EndLine();
    PauseContinue(program.console);
    // The user has read the message by now, so a caller only has to return.
    return false;
}

void OpenRunChannels(Program& program) {
    ChannelTable& channels = program.channels;
    const Settings& settings = program.settings;
    RefuseFilesOfTheProgramAsDestination(program);
    RunChannels& run = program.run;
    run.kind = DestinationOfSetting(settings.Destination);
    // The bulletin first: one that cannot be read leaves the destination untouched.
    run.bulletin = OpenRunBulletin(program);
    run.destination = channels.OpenOutput(settings.Destination);
}

bool IsScreenDestination(const Program& program) {
    return program.run.kind.paged;
}

void WriteRunHeading(Program& program, std::string_view extractingText, StopHint hint) {
    const Settings& settings = program.settings;
    // The title line goes to the run's output; everything after it goes to the screen.
    program.channels.WriteLine(program.run.Output(),
                               TitleText(NarrowDash, {VersionPart(), std::string(DataFromText) +
                                                                         settings.BulletinPath()}));
    Screen& screen = program.console.screen;
    SetColors(screen, NormalColors);
    screen.EndLine();
    screen.WriteText(extractingText);
    screen.EndLine();
    if (hint == StopHint::None)
        return;
    // Taken before the hint is written. With Return the cursor goes back to the hint's first
    // column, so the next text starts over it; with Below it stays on the line under the hint.
    int row = screen.CursorRow();
    int column = screen.CursorColumn();
    Highlight(screen, StopHintText);
    screen.EndLine();
    if (hint == StopHint::Return)
        screen.PlaceCursor(row, column);
}

void WriteSetHeading(Program& program) {
    if (!IsScreenDestination(program)) {
        // Just an empty line, since WriteRunHeading has already put the bulletin's name into the
        // output.
        program.channels.EndLine(program.run.Output());
        return;
    }
    Screen& screen = program.console.screen;
    WriteTitleScreen(screen, std::string(SetTitleText) + program.settings.BulletinPath());
    screen.EndLine();
}

void WriteSetSeparator(Program& program) {
    if (!IsScreenDestination(program))
        program.channels.WriteLine(program.run.Output(), SeparatorLine);
}

void WriteReportToDestination(Program& program, const ElementSet& set, ReportClock& clock) {
    WriteElementReport(program.channels, program.run.Output(), set, EarthConstants, clock);
}

void PrintElementSet(Program& program, const ElementSet& set, ReportClock& clock,
                     PrintNotice notice) {
    ChannelTable& channels = program.channels;
    ChannelHandle printer = channels.OpenOutput(PrinterDeviceName);
    channels.WriteLine(printer.Number(), TitleText(WideDash, {VersionPart()}));
    channels.EndLine(printer.Number());
    WriteElementReport(channels, printer.Number(), set, EarthConstants, clock);
    channels.EndLine(printer.Number());
    // Closed before the notice and its wait, so the printer is held for this one copy only.
    printer.Close();
    if (notice == PrintNotice::None)
        return;
    Screen& screen = program.console.screen;
    screen.PlaceCursor(NoticeRow, 1);
    screen.WriteText(set.SatelliteName);
    screen.WriteText(PrintedText);
    screen.EndLine();
    // The notice stays in view during the wait, which reads no keys.
    program.console.Show();
    WaitPastOneSecond(program.host.clock);
}

bool WriteRunSet(Program& program, const ElementSet& set, ReportClock& clock) {
    WriteSetHeading(program);
    WriteReportToDestination(program, set, clock);
    if (!IsScreenDestination(program)) {
        WriteSetSeparator(program);
        // Nothing is asked here, so the run goes on; a caller that wants it to be stoppable polls
        // StopKeyPressed itself.
        return true;
    }
    const PauseAnswer answer = PausePrintQuit(program.console);
    if (answer == PauseAnswer::Print)
        PrintElementSet(program, set, clock, PrintNotice::Shown);
    // Every answer but Quit, Print included, lets the run go on to the next set.
    return answer != PauseAnswer::Quit;
}

bool StopKeyPressed(Program& program) {
    return program.stopKeys.KeyPressed(program.console, program.host.clock);
}

void CloseRunChannels(Program& program) {
    // Passes the addresses of the run's own handles, so these are closed and not copies of them.
    CloseTogether({&program.run.bulletin, &program.run.destination});
}

}  // namespace velmo
