#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// What the arguments after the program's name ask for. Reading them touches neither
// the terminal nor any file.
enum class CommandLineRequest { Run, ShowHelp, ShowVersion, Report, List, Fetch, Refuse };

// How --list writes the sets: aligned text for people, or CSV or JSON for programs.
enum class ListFormat { Text, Csv, Json };

// The request with the values its options gave. Paths are host paths, kept as typed.
struct CommandLine {
    CommandLineRequest request = CommandLineRequest::Run;
    // Run: the bulletin named for this run (empty: the configured one).
    // Report and List: --bulletin (empty: the configured one; "-": standard input).
    std::string bulletin;
    // Report: --output (empty or "-": standard output). Fetch: the bulletin to replace
    // (empty: the configured text bulletin).
    std::string output;
    std::string config;     // Report, List, Fetch: --config (empty: VELMO.CFG when present)
    bool selected = false;  // Report and List: the names of the configuration file
    std::vector<std::string> names;  // Report and List: names or catalog numbers, blanks around
                                     // cut off
    std::vector<std::string> finds;  // Report and List: --find, texts of names or numbers
    ListFormat format = ListFormat::Text;  // List: --format
    std::optional<double> maxAge;          // Report and List: --max-age, in days
    std::string url;                       // Fetch: the URL (empty: the configured packed bulletin)
    std::string refusal;                   // Refuse: why, as "velmo: " and this
};

CommandLine ReadCommandLine(std::span<const std::string_view> arguments);

// The usage text of --help.
std::string UsageText();

// The line that says why the arguments were refused, and the line that follows it.
std::string RefusalLine(const CommandLine& commandLine);
std::string HelpHintLine();

// The one line of --version: the program's name and VersionText.
std::string VersionLine();

}  // namespace velmo
