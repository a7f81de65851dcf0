#include "app/config_file.h"

#include <algorithm>
#include <array>

#include "channels/file_exists.h"
#include "channels/number_format.h"
#include "console/program.h"
#include "platform/dos_names.h"
#include "platform/drive.h"
#include "platform/failure.h"

namespace velmo {

namespace {

constexpr int ConfigChannel = 1;
constexpr std::string_view LineEnd = "\r\n";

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

// The whole file: a few hundred bytes at most, written in one piece.
std::string ConfigText(Settings& settings) {
    std::string text;
    const auto line = [&text](std::string_view value) {
        text += value;
        text += LineEnd;
    };
    for (std::string* value : SettingTexts(settings))
        line(ConfigLine(*value));
    line(IntegerPrintItem(settings.Names.count));
    for (int slot = 1; slot <= settings.Names.count; ++slot)
        line(ConfigLine(settings.Names.Slot(slot)));
    return text;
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

// Not through a channel: the new file is written through the descriptor of the file
// made for it, so no name can be swapped under it between making and writing.
void SaveSettings(Program& program) {
    std::filesystem::path target;
    try {
        target = program.host.names.ResolveForCreate(ConfigFileName);
    } catch (const Failure& failure) {
        throw WithDetail(failure, ConfigFileName);
    }
    program.host.drive.ReplaceFileContents(target, ConfigText(program.settings), ConfigFileName);
}

}  // namespace velmo
