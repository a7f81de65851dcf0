#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmo {
struct Program;

// A failure while the configuration file is loaded at start-up, before the trap is
// armed: it ends the program with this message, which names the file.
struct ConfigLoadFailure : std::runtime_error {
    explicit ConfigLoadFailure(const std::string& message) : std::runtime_error(message) {}
};

// Replaces the defaults with the values of ConfigFileName when it exists.
void LoadSettings(Program& program);
// Replaces the defaults with the values of a configuration file named by host path.
void LoadSettingsFromFile(Program& program, const std::filesystem::path& path);

// Writes all settings to ConfigFileName. The new file is written beside the old one
// and takes its place only when complete, so a failed save keeps the old file.
void SaveSettings(Program& program);

// Whether a value can be written to the configuration file so that it reads back
// unchanged (a value that needs quotes may not hold a quote itself).
bool CanBeSaved(std::string_view value);

// The line that stands for a value in the configuration file: the value itself, or
// the value between double quotes where the field reader would not read it back
// unchanged (a comma, blanks at either end, a leading quote).
std::string ConfigLine(std::string_view value);

}  // namespace velmo
