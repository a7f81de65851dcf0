#include "app/command_line.h"

#include "console/program_constants.h"

namespace velmo {

namespace {

constexpr std::string_view UsageLines =
    "Usage: velmo [--help | --version]\n"
    "\n"
    "Reads satellite element bulletins in the NASA two-line format and writes a\n"
    "labelled report of each set found to the screen, the printer (through lp) or\n"
    "a file. Started without arguments it runs its menus in an 80x25 terminal and\n"
    "keeps its defaults in VELMO.CFG in the current directory.\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n"
    "\n"
    "More in the manual page velmo(1).\n";

}  // namespace

CommandLineRequest ReadCommandLine(std::span<const std::string_view> arguments) {
    if (arguments.empty()) {
        return CommandLineRequest::Run;
    }
    if (arguments.size() > 1) {
        return CommandLineRequest::Refuse;
    }
    if (arguments.front() == "--help") {
        return CommandLineRequest::ShowHelp;
    }
    if (arguments.front() == "--version") {
        return CommandLineRequest::ShowVersion;
    }
    return CommandLineRequest::Refuse;
}

std::string UsageText() {
    return std::string(UsageLines);
}

std::string RefusalLine(std::span<const std::string_view> arguments) {
    if (arguments.size() > 1) {
        return "velmo: too many arguments\n";
    }
    return "velmo: unrecognised argument '" + std::string(arguments.front()) + "'\n";
}

std::string VersionLine() {
    return std::string("velmo ") + VersionText + "\n";
}

}  // namespace velmo
