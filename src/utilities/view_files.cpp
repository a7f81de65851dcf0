#include "utilities/view_files.h"

#include <cstdint>

#include "channels/file_exists.h"
#include "console/program.h"
#include "platform/dos_names.h"
#include "platform/drive.h"
#include "platform/file_access.h"
#include "platform/text_rules.h"
#include "platform/utf8_text.h"
#include "screen/pause_prompts.h"
#include "screen/prompt.h"
#include "screen/screen_conventions.h"
#include "utilities/directory_listing.h"

namespace velmo {

namespace {

constexpr std::string_view NamePrompt = "Name of file to view or ? for list: ";
constexpr std::string_view ListAnswer = "?";
constexpr std::string_view BannerLead = "   File: ";
constexpr size_t BannerNameColumns = 24;
constexpr int BannerColumn = 48;
constexpr int BannerColumns = 33;
constexpr int ViewChannel = 3;
constexpr int PromptTop = 3;
constexpr int PageTop = 2;
constexpr int RegionBottom = 24;
// How much of a file's start decides whether it is shown as UTF-8.
constexpr size_t Utf8SampleSize = 64 * 1024;

// Whether the file begins as UTF-8 with characters beyond ASCII: such a file is shown
// as its characters, any other as its bytes in the code page.
bool IsUtf8File(const DosNames& names, const std::string& fullName, EndCheck& ends) {
    FileHandle file = names.Files().OpenForReading(names.ResolveExisting(fullName));
    std::string sample(Utf8SampleSize, '\0');
    sample.resize(ReadSome(file, sample.data(), sample.size(), ends));
    return IsUtf8BeyondAscii(sample);
}

void ShowBanner(Screen& screen, std::string_view fullName) {
    screen.SetScrollRegion();
    screen.PlaceCursor(1, BannerColumn);
    SetColors(screen, TitleColors);
    screen.WriteText(FileBanner(fullName));
    SetColors(screen, NormalColors);
}

// Blanks the banner in NormalColors (blue, not the black of the title) and leaves
// the page region, rows 2 to 24, for the prompts that follow.
void BlankBanner(Screen& screen) {
    screen.ClearRegion();
    screen.SetScrollRegion();
    screen.PlaceCursor(1, BannerColumn);
    screen.WriteText(std::string(BannerColumns, ' '));
    screen.SetScrollRegion(PageTop, RegionBottom);
}

// Shows the lines of the file page by page until its data ends or the user quits
// at a page pause. The line counter is left at the lines of the last page shown.
void ShowPages(Program& program, int16_t& lineCounter, bool utf8) {
    Screen& screen = program.console.screen;
    ChannelTable& channels = program.channels;
    while (!channels.AtEndOfData(ViewChannel)) {
        ++lineCounter;
        std::string line = channels.ReadWholeLine(ViewChannel);
        screen.WriteText(utf8 ? Utf8ToCodePage(line) : line);
        if (lineCounter == PageLength) {
            SetColors(screen, TitleColors);
            const PauseAnswer answer = PauseQuit(program.console);
            SetColors(screen, NormalColors);
            lineCounter = 0;
            screen.PlaceCursor(PageTop, 1);
            screen.ClearRegion();
            if (answer == PauseAnswer::Quit)
                return;
        } else {
            screen.EndLine();
        }
    }
}

void ShowFile(Program& program, const std::string& fullName) {
    Screen& screen = program.console.screen;
    program.channels.OpenInputChannel(fullName, ViewChannel);
    const bool utf8 = IsUtf8File(program.host.names, fullName, program.host.ends);
    int16_t lineCounter = 0;
    screen.ClearRegion();
    ShowBanner(screen, fullName);
    screen.SetScrollRegion(PageTop, RegionBottom);
    screen.PlaceCursor(PageTop, 1);
    // The banner is in view while a long first line is still being read.
    program.console.Show();
    ShowPages(program, lineCounter, utf8);
    program.channels.CloseChannel({ViewChannel});
    if (lineCounter != 0)
        PauseContinue(program.console);
    BlankBanner(screen);
}

void ReportNotFound(Screen& screen, const std::string& fullName) {
    screen.EndLine();
    screen.WriteText(Highlight(screen, fullName));
    screen.WriteText(NotFoundText);
    screen.EndLine();
}

}  // namespace

std::string FileBanner(std::string_view fullName) {
    std::string field = ShortenedToFit(fullName, BannerNameColumns);
    field.resize(BannerNameColumns, ' ');
    return std::string(BannerLead) + field;
}

void ViewFiles(Program& program) {
    Screen& screen = program.console.screen;
    WriteTitleScreen(screen, TitleText(NarrowDash, {"View Files", VersionPart()}));
    screen.SetScrollRegion(PromptTop, RegionBottom);
    for (;;) {
        screen.EndLine();
        std::string answer = PromptText(program.console, NamePrompt);
        if (answer.empty())
            return;
        if (answer == ListAnswer) {
            ListDirectory(program);
            continue;
        }
        std::string fullName = program.settings.BulletinDirectory + answer;
        if (FileExists(program.host.names, fullName))
            ShowFile(program, fullName);
        else
            ReportNotFound(screen, fullName);
    }
}

}  // namespace velmo
