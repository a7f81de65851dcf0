#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velmo {

// What the arguments after the program's name ask for. Only a run without
// arguments touches the terminal or any file.
enum class CommandLineRequest { Run, ShowHelp, ShowVersion, Refuse };

CommandLineRequest ReadCommandLine(std::span<const std::string_view> arguments);

// The usage text of --help, also written to standard error for a refused argument.
std::string UsageText();

// The line that says why the arguments were refused; written before the usage text.
std::string RefusalLine(std::span<const std::string_view> arguments);

// The one line of --version: the program's name and VersionText.
std::string VersionLine();

}  // namespace velmo
