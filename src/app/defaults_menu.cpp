#include "app/defaults_menu.h"

#include <string>

#include "app/config_file.h"
#include "app/program.h"
#include "console/number_format.h"
#include "console/pause_prompts.h"
#include "console/prompt.h"
#include "console/screen_conventions.h"
#include "console/screen_tab.h"
#include "console/text_rules.h"

namespace velmo {

namespace {

constexpr int ValueColumn = 50;
// As long as the names of current bulletins.
constexpr size_t AddedNameWidth = 24;

struct SettingRow {
    const char* hotKey;
    const char* rest;
    std::string Settings::*value;
};

// Rows 4 to 8 of the menu screen.
const SettingRow SettingRows[] = {
    {"B", "]ulletin and data file directory", &Settings::BulletinDirectory},
    {"P", "]acked format Bulletin file", &Settings::PackedBulletinName},
    {"T", "]ext format Bulletin file", &Settings::TextBulletinName},
    {"U", "]npacking program", &Settings::UnpackerPath},
    {"D", "]estination for output", &Settings::Destination},
};

void DrawNameList(Screen& screen, const SelectedNames& names) {
    screen.WriteText("List of Satellite names to be extracted:");
    screen.EndLine();
    screen.SetColors(HighlightColor, NormalColors.background);
    for (int slot = 1; slot <= names.count; ++slot) {
        TabTo(screen, ((slot - 1) % 4) * 18);
        screen.WriteText(IntegerText(slot));
        screen.WriteText(":");
        screen.WriteText(names.Slot(slot));
        screen.WriteText(" ");
        if (slot % 4 == 0)
            screen.EndLine();
    }
    SetColors(screen, NormalColors);
    if (names.count % 4 != 0)
        screen.EndLine();
    screen.EndLine();
    WriteHotKey(screen, "Modify satellite listing:  [", "A", "]dd, [");
    WriteHotKey(screen, "", "C", "]hange, [");
    WriteHotKey(screen, "", "E", "]rase");
    screen.EndLine();
}

void DrawDefaultsMenu(Program& program) {
    Screen& screen = program.console.screen;
    const Settings& settings = program.settings;
    WriteTitleScreen(screen, "Quennal  -  Default Menu  -  V", true);
    screen.EndLine();
    screen.EndLine();
    for (const SettingRow& row : SettingRows) {
        WriteHotKey(screen, "     [", row.hotKey, row.rest);
        TabTo(screen, ValueColumn);
        Highlight(screen, settings.*row.value);
        screen.EndLine();
    }
    screen.EndLine();
    if (settings.Names.count != 0) {
        DrawNameList(screen, settings.Names);
    } else {
        WriteHotKey(screen, "[", "A", "]dd a satellite");
        screen.EndLine();
    }
    screen.EndLine();
    WriteHotKey(screen, "[", "S", "]ave this configuration");
    screen.EndLine();
    screen.EndLine();
}

// Reads a typed value, upper-cased, and returns the text that it would store. A
// value that the configuration file could not hold unchanged is refused like any
// broken answer. An empty answer stores nothing and yields "".
template <typename Stored>
std::string PromptSetting(Console& console, std::string_view prompt, Stored toStored) {
    for (;;) {
        std::string answer = UpperCase(PromptText(console, prompt));
        if (answer.empty())
            return {};
        std::string stored = toStored(answer);
        if (CanBeSaved(stored))
            return stored;
        console.screen.EndLine();
        console.screen.WriteText("Redo from start");
        console.screen.EndLine();
    }
}

std::string AsTyped(const std::string& answer) {
    return answer;
}

std::string WithTrailingBackslash(const std::string& answer) {
    return answer.back() == '\\' ? answer : answer + '\\';
}

template <typename Stored = std::string (*)(const std::string&)>
void SetText(Program& program, std::string_view prompt, std::string& setting,
             Stored toStored = AsTyped) {
    std::string stored = PromptSetting(program.console, prompt, toStored);
    if (!stored.empty())
        setting = stored;
}

void SetDestination(Program& program) {
    Screen& screen = program.console.screen;
    Settings& settings = program.settings;
    WriteHotKey(screen, "Extracted data destination ([", "P", "]rinter, [");
    WriteHotKey(screen, "", "S", "]creen, [");
    WriteHotKey(screen, "", "F", "]ile): ");
    std::string answer = UpperCase(PromptText(program.console, ""));
    if (answer == "P") {
        settings.Destination = "LPT1:";
    } else if (answer == "S") {
        settings.Destination = "SCRN:";
    } else if (answer == "F") {
        // The directory is joined now; a later change of it leaves the destination.
        screen.EndLine();
        const std::string& directory = settings.BulletinDirectory;
        std::string stored =
            PromptSetting(program.console, "Output file name: " + directory,
                          [&](const std::string& name) { return directory + name; });
        if (!stored.empty())
            settings.Destination = stored;
    }
}

bool IsListedSlot(const SelectedNames& names, int16_t number) {
    return number >= 1 && number <= names.count;
}

void EraseName(Program& program) {
    SelectedNames& names = program.settings.Names;
    int16_t number = PromptNumber(program.console, "Satellite Number to Erase: ");
    if (!IsListedSlot(names, number))
        return;
    --names.count;
    for (int slot = number; slot <= names.count; ++slot)
        names.Slot(slot) = names.Slot(slot + 1);
}

void ChangeName(Program& program) {
    SelectedNames& names = program.settings.Names;
    int16_t number = PromptNumber(program.console, "Satellite Number to Change: ");
    if (!IsListedSlot(names, number))
        return;
    program.console.screen.EndLine();
    std::string name = PromptSetting(program.console, "New Name: ", AsTyped);
    if (!name.empty())
        names.Slot(number) = name;
}

void AddName(Program& program) {
    SelectedNames& names = program.settings.Names;
    if (names.count >= MaxSelected) {
        Screen& screen = program.console.screen;
        screen.WriteText("Only");
        screen.WriteText(IntegerPrintItem(MaxSelected));
        screen.WriteText("satellites can be selected.");
        screen.EndLine();
        PauseContinue(program.console);
        return;
    }
    std::string name =
        PromptSetting(program.console, "Satellite Name to Add: ", [](const std::string& answer) {
            return answer.substr(0, AddedNameWidth);
        });
    if (name.empty())
        return;
    ++names.count;
    names.Slot(names.count) = name;
}

void RunDefaultsCommand(Program& program, const std::string& selection) {
    Settings& settings = program.settings;
    if (selection == "B") {
        SetText(program, "Bulletin and Data File Directory: ", settings.BulletinDirectory,
                WithTrailingBackslash);
    } else if (selection == "T") {
        SetText(program, "Bulletin File Name in text format: ", settings.TextBulletinName);
    } else if (selection == "P") {
        SetText(program, "Bulletin file name in packed format: ", settings.PackedBulletinName);
    } else if (selection == "U") {
        SetText(program, "Unpacking program file name with directory: ", settings.UnpackerPath);
    } else if (selection == "D") {
        SetDestination(program);
    } else if (selection == "E") {
        EraseName(program);
    } else if (selection == "C") {
        ChangeName(program);
    } else if (selection == "A") {
        AddName(program);
    } else if (selection == "S") {
        SaveSettings(program);
    }
}

}  // namespace

void RunDefaultsMenu(Program& program) {
    std::string selection;
    do {
        DrawDefaultsMenu(program);
        selection = UpperCase(PromptText(program.console, "Selection: "));
        program.console.screen.EndLine();
        RunDefaultsCommand(program, selection);
    } while (!selection.empty());
}

}  // namespace velmo
