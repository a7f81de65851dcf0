#include "app/defaults_menu.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/config_file.h"
#include "channels/number_format.h"
#include "console/bulletin_url.h"
#include "console/program.h"
#include "elements/set_lines.h"
#include "platform/text_rules.h"
#include "screen/pause_prompts.h"
#include "screen/prompt.h"
#include "screen/screen_conventions.h"
#include "screen/screen_tab.h"

namespace velmo {

namespace {

constexpr int ValueColumn = 50;

// Where an entry of the menu is drawn.
enum class EntryPlace {
    SettingRow,   // rows 4 to 8: the setting's name and, from column 50, its value
    ListCommand,  // the row below the list of names
    SaveRow,      // the row that saves the configuration
};

// One entry of the defaults menu: its hot key, where and how it is drawn, and what
// its letter runs. The same table draws the menu and dispatches the selections, also
// those of list commands the menu does not offer while the list is empty.
struct DefaultsEntry {
    std::string_view key;
    EntryPlace place;
    std::string_view rest;  // the text after the hot key, beginning with "]"
    std::string Settings::*value;
    void (*run)(Program&);
};

// How a typed value is cased: upper-cased, or, for the packed bulletin, a URL as typed
// (its path and query are case-sensitive on the server).
enum class TypedCase { Upper, UrlAsTyped };

std::string Cased(std::string typed, TypedCase casing) {
    return casing == TypedCase::UrlAsTyped && IsBulletinUrl(typed) ? typed : UpperCase(typed);
}

// Reads a typed value, cased as told, and returns the text that it would store. A
// value that the configuration file could not hold unchanged is refused like any
// broken answer. An empty answer stores nothing and yields "".
template <typename Stored>
std::string PromptSetting(Console& console, std::string_view prompt, Stored toStored,
                          TypedCase casing = TypedCase::Upper) {
    for (;;) {
        std::string answer = Cased(PromptText(console, prompt), casing);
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
             Stored toStored = AsTyped, TypedCase casing = TypedCase::Upper) {
    std::string stored = PromptSetting(program.console, prompt, toStored, casing);
    if (!stored.empty())
        setting = stored;
}

// The destinations the menu offers, by their hot keys, as the prompt shows them.
enum class DestinationChoice { Printer, Screen, File };

struct DestinationEntry {
    std::string_view key;
    std::string_view rest;  // the text after the hot key, beginning with "]"
    DestinationChoice choice;
};

constexpr DestinationEntry DestinationEntries[] = {
    {"P", "]rinter, [", DestinationChoice::Printer},
    {"S", "]creen, [", DestinationChoice::Screen},
    {"F", "]ile): ", DestinationChoice::File},
};

// Writes the prompt and reads the choice; an answer that is no hot key chooses nothing.
std::optional<DestinationChoice> AskDestination(Program& program) {
    std::string_view before = "Extracted data destination ([";
    for (const DestinationEntry& entry : DestinationEntries) {
        WriteHotKey(program.console.screen, before, entry.key, entry.rest);
        before = "";
    }
    const std::string answer = UpperCase(PromptText(program.console, ""));
    for (const DestinationEntry& entry : DestinationEntries)
        if (entry.key == answer)
            return entry.choice;
    return std::nullopt;
}

void SetDestination(Program& program) {
    Screen& screen = program.console.screen;
    Settings& settings = program.settings;
    const std::optional<DestinationChoice> choice = AskDestination(program);
    if (choice == DestinationChoice::Printer) {
        settings.Destination = "LPT1:";
    } else if (choice == DestinationChoice::Screen) {
        settings.Destination = "SCRN:";
    } else if (choice == DestinationChoice::File) {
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
            return answer.substr(0, SetNameWidth);
        });
    if (name.empty())
        return;
    ++names.count;
    names.Slot(names.count) = name;
}

// A bulletin chosen here takes the place of one named on the command line.
void ForgetCommandLineBulletinOnChange(Settings& settings, const std::string& before) {
    if (settings.ConfiguredBulletinPath() != before)
        settings.CommandLineBulletin.clear();
}

void SetBulletinDirectory(Program& program) {
    const std::string before = program.settings.ConfiguredBulletinPath();
    SetText(program, "Bulletin and Data File Directory: ", program.settings.BulletinDirectory,
            WithTrailingBackslash);
    ForgetCommandLineBulletinOnChange(program.settings, before);
}

void SetTextBulletinName(Program& program) {
    const std::string before = program.settings.ConfiguredBulletinPath();
    SetText(program, "Bulletin File Name in text format: ", program.settings.TextBulletinName);
    ForgetCommandLineBulletinOnChange(program.settings, before);
}

void SetPackedBulletinName(Program& program) {
    SetText(program, "Bulletin file name in packed format: ", program.settings.PackedBulletinName,
            AsTyped, TypedCase::UrlAsTyped);
}

void SetUnpackerPath(Program& program) {
    SetText(program, "Unpacking program file name with directory: ", program.settings.UnpackerPath);
}

const DefaultsEntry DefaultsEntries[] = {
    {"B", EntryPlace::SettingRow, "]ulletin and data file directory", &Settings::BulletinDirectory,
     SetBulletinDirectory},
    {"P", EntryPlace::SettingRow, "]acked format Bulletin file", &Settings::PackedBulletinName,
     SetPackedBulletinName},
    {"T", EntryPlace::SettingRow, "]ext format Bulletin file", &Settings::TextBulletinName,
     SetTextBulletinName},
    {"U", EntryPlace::SettingRow, "]npacking program", &Settings::UnpackerPath, SetUnpackerPath},
    {"D", EntryPlace::SettingRow, "]estination for output", &Settings::Destination, SetDestination},
    {"A", EntryPlace::ListCommand, "]dd", nullptr, AddName},
    {"C", EntryPlace::ListCommand, "]hange", nullptr, ChangeName},
    {"E", EntryPlace::ListCommand, "]rase", nullptr, EraseName},
    {"S", EntryPlace::SaveRow, "]ave this configuration", nullptr, SaveSettings},
};

const DefaultsEntry& EntryOf(std::string_view key) {
    for (const DefaultsEntry& entry : DefaultsEntries)
        if (entry.key == key)
            return entry;
    throw std::logic_error("the defaults menu has no entry " + std::string(key));
}

void WriteEntryKey(Screen& screen, std::string_view before, const DefaultsEntry& entry) {
    WriteHotKey(screen, before, entry.key, entry.rest);
}

void DrawNameList(Screen& screen, const SelectedNames& names) {
    screen.WriteText("List of Satellite names to be extracted:");
    screen.EndLine();
    screen.SetColors(HighlightColor, NormalColors.background);
    for (int slot = 1; slot <= names.count; ++slot) {
        TabTo(screen, ((slot - 1) % 4) * 18);
        // One piece, so that an entry too long for the rest of its row starts the next
        // row whole instead of leaving its number behind.
        screen.WriteText(IntegerText(slot) + ":" + names.Slot(slot) + " ");
        if (slot % 4 == 0)
            screen.EndLine();
    }
    SetColors(screen, NormalColors);
    if (names.count % 4 != 0)
        screen.EndLine();
    screen.EndLine();
    // "Modify satellite listing:  [A]dd, [C]hange, [E]rase"
    std::string_view before = "Modify satellite listing:  [";
    for (const DefaultsEntry& entry : DefaultsEntries) {
        if (entry.place != EntryPlace::ListCommand)
            continue;
        WriteEntryKey(screen, before, entry);
        before = ", [";
    }
    screen.EndLine();
}

void DrawDefaultsMenu(Program& program) {
    Screen& screen = program.console.screen;
    const Settings& settings = program.settings;
    WriteTitleScreen(screen, TitleText(WideDash, {"Default Menu", VersionPart()}));
    screen.EndLine();
    screen.EndLine();
    for (const DefaultsEntry& entry : DefaultsEntries) {
        if (entry.place != EntryPlace::SettingRow)
            continue;
        WriteEntryKey(screen, "     [", entry);
        TabTo(screen, ValueColumn);
        Highlight(screen, settings.*entry.value);
        screen.EndLine();
    }
    screen.EndLine();
    if (settings.Names.count != 0) {
        DrawNameList(screen, settings.Names);
    } else {
        WriteEntryKey(screen, "[", EntryOf("A"));
        screen.WriteText(" a satellite");
        screen.EndLine();
    }
    screen.EndLine();
    WriteEntryKey(screen, "[", EntryOf("S"));
    screen.EndLine();
    screen.EndLine();
}
}  // namespace

void RunDefaultsMenu(Program& program) {
    std::string selection;
    do {
        DrawDefaultsMenu(program);
        selection = UpperCase(PromptText(program.console, "Selection: "));
        program.console.screen.EndLine();
        for (const DefaultsEntry& entry : DefaultsEntries)
            if (entry.key == selection)
                entry.run(program);
    } while (!selection.empty());
}

}  // namespace velmo
