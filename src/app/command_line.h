#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// What the arguments after the program's name ask for. Reading them touches neither
// the terminal nor any file.
enum class CommandLineRequest { Run, ShowHelp, ShowVersion, Report, List, Refuse };

// The request with the values its options gave. Paths are host paths, kept as typed.
struct CommandLine {
    CommandLineRequest request = CommandLineRequest::Run;
    // Run: the bulletin named for this run (empty: the configured one).
    // Report and List: --bulletin (empty: the configured one).
    std::string bulletin;
    std::string output;              // Report: --output (empty: standard output)
    std::string config;              // Report and List: --config (empty: VELMO.CFG when present)
    bool selected = false;           // Report: the names of the configuration file
    std::vector<std::string> names;  // Report: names or catalog numbers, as typed
    std::string refusal;             // Refuse: why, as "velmo: " and this
};

CommandLine ReadCommandLine(std::span<const std::string_view> arguments);

// The usage text of --help, also written to standard error after a refusal.
std::string UsageText();

// The line that says why the arguments were refused; written before the usage text.
std::string RefusalLine(const CommandLine& commandLine);

// The one line of --version: the program's name and VersionText.
std::string VersionLine();

}  // namespace velmo
