/*
 * Holds the wording and colour habits the screens share. Text written here is followed by a return
 * to NormalColors, so callers can go on with plain text, except that WriteHotKey writes its first
 * part in whatever colours are current.
 */
#include "screen/screen_conventions.h"

#include "screen/program_constants.h"

namespace velmo {

void SetColors(Screen& screen, ColorPair colors) {
    screen.SetColors(colors.foreground, colors.background);
}

std::string Highlight(Screen& screen, std::string_view text) {
    screen.SetColors(HighlightColor, NormalColors.background);
    screen.WriteText(text);
    SetColors(screen, NormalColors);
    // The empty result lets a caller pass the call itself to WriteText without adding characters.
    return {};
}

void WriteHotKey(Screen& screen, std::string_view before, std::string_view key,
                 std::string_view after) {
    screen.WriteText(before);
    Highlight(screen, key);
    screen.WriteText(after);
}

std::string TitleText(std::string_view dash, std::initializer_list<std::string_view> parts) {
    size_t length = ProgramName.size();
    // For WideDash with "Help" and "V1.0" this gives 7 + (5 + 4) + (5 + 4) = 25 characters.
    for (std::string_view part : parts)
        length += dash.size() + part.size();
    std::string title;
    title.reserve(length);  // one allocation for a title made for every screen drawn
    title += ProgramName;
    for (std::string_view part : parts) {
        title += dash;
        title += part;
    }
    return title;
}

std::string VersionPart() {
    return std::string("V") + VersionText;
}

void WriteTitleScreen(Screen& screen, std::string_view title) {
    screen.ClearRegion();
    SetColors(screen, TitleColors);
    screen.WriteText(title);
    screen.EndLine();
    SetColors(screen, NormalColors);
}

}  // namespace velmo
