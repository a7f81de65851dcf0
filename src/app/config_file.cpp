#include "app/config_file.h"

#include <algorithm>
#include <array>

#include "console/file_exists.h"
#include "console/number_format.h"
#include "console/program.h"
#include "platform/dos_names.h"
#include "platform/failure.h"
#include "platform/file_replacement.h"

namespace velmo {

namespace {

constexpr int ConfigChannel = 1;
// The new file is written under this name and then takes the place of the old one.
constexpr const char* NewConfigFileName = "VELMO.CFG.NEW";

std::array<std::string*, 5> SettingTexts(Settings& settings) {
    return {&settings.BulletinDirectory, &settings.TextBulletinName, &settings.PackedBulletinName,
            &settings.UnpackerPath, &settings.Destination};
}

bool NeedsQuotes(std::string_view value) {
    if (value.empty())
        return false;
    char first = value.front();
    return value.find(',') != std::string_view::npos || first == ' ' || first == '\t' ||
           first == '\n' || first == '"' || value.back() == ' ';
}

// Reads the file open on ConfigChannel and closes it.
void ReadSettings(Program& program) {
    ChannelTable& channels = program.channels;
    Settings& settings = program.settings;
    for (std::string* text : SettingTexts(settings))
        *text = channels.ReadTextField(ConfigChannel);
    int16_t count = channels.ReadNumberField(ConfigChannel);
    // Nothing is ever read past the slots: a larger count loads the first names only,
    // a negative one none.
    int16_t loaded = std::clamp<int16_t>(count, 0, MaxSelected);
    settings.Names.count = 0;
    for (int slot = 1; slot <= loaded; ++slot) {
        settings.Names.Slot(slot) = channels.ReadTextField(ConfigChannel);
        settings.Names.count = static_cast<int16_t>(slot);
    }
    channels.CloseChannel({ConfigChannel});
}

void WriteSettings(Program& program) {
    ChannelTable& channels = program.channels;
    channels.OpenOutputChannel(NewConfigFileName, ConfigChannel);
    Settings& settings = program.settings;
    for (std::string* text : SettingTexts(settings))
        channels.WriteLine(ConfigChannel, ConfigLine(*text));
    channels.WriteLine(ConfigChannel, IntegerPrintItem(settings.Names.count));
    for (int slot = 1; slot <= settings.Names.count; ++slot)
        channels.WriteLine(ConfigChannel, ConfigLine(settings.Names.Slot(slot)));
    channels.CloseChannel({ConfigChannel});
}

}  // namespace

bool CanBeSaved(std::string_view value) {
    return !NeedsQuotes(value) || value.find('"') == std::string_view::npos;
}

std::string ConfigLine(std::string_view value) {
    if (!NeedsQuotes(value))
        return std::string(value);
    return '"' + std::string(value) + '"';
}

void LoadSettings(Program& program) {
    if (!FileExists(program.host.names, ConfigFileName))
        return;
    try {
        program.channels.OpenInputChannel(ConfigFileName, ConfigChannel);
        ReadSettings(program);
    } catch (const Failure& failure) {
        program.channels.CloseAllChannels();
        throw ConfigLoadFailure(std::string(ConfigFileName) + ": " + failure.what());
    }
}

void LoadSettingsFromFile(Program& program, const std::filesystem::path& path) {
    try {
        program.channels.OpenInputFile(path, ConfigChannel);
        ReadSettings(program);
    } catch (const Failure& failure) {
        program.channels.CloseAllChannels();
        throw ConfigLoadFailure(path.string() + ": " + failure.what());
    }
}

void SaveSettings(Program& program) {
    try {
        WriteSettings(program);
        ReplaceFile(program.host.names, NewConfigFileName, ConfigFileName);
    } catch (const Failure&) {
        program.channels.CloseChannel({ConfigChannel});
        RemoveFileQuietly(program.host.names, NewConfigFileName);
        throw;
    }
}

}  // namespace velmo
