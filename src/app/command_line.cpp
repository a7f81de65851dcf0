#include "app/command_line.h"

#include <optional>
#include <set>

#include "console/program_constants.h"

namespace velmo {

namespace {

constexpr std::string_view UsageLines =
    "Usage: velmo [BULLETIN]\n"
    "       velmo --report [--selected] [--bulletin PATH] [--output PATH] [--config FILE]\n"
    "                      [NAME-OR-NUMBER ...]\n"
    "       velmo --list [--bulletin PATH] [--config FILE]\n"
    "       velmo --help | --version\n"
    "\n"
    "Reads satellite element bulletins and writes a labelled report of each set found.\n"
    "Started without options it runs its menus in an 80x25 terminal and keeps its\n"
    "defaults in VELMO.CFG in the current directory; a BULLETIN given there is read\n"
    "instead of the configured one for this run only (saving the defaults keeps the\n"
    "configured one).\n"
    "\n"
    "  --report           write reports without a terminal: of every set, or of the\n"
    "                     first set of each NAME-OR-NUMBER (matched as the [O]ne\n"
    "                     satellite run matches), in bulletin order\n"
    "  --selected         report the selected names of the configuration file\n"
    "  --list             list every set: catalog number, name, epoch, age, period\n"
    "                     and perigee and apogee heights\n"
    "  --bulletin PATH    read this bulletin instead of the configured one\n"
    "  --output PATH      write the report file here (CR LF, as the menus' file\n"
    "                     destination writes it); else to standard output (LF)\n"
    "  --config FILE      read this configuration file instead of VELMO.CFG\n"
    "  --help             show this text and end\n"
    "  --version          show the version and end\n"
    "\n"
    "Exit status: 0 done, 1 a failure, 2 a usage error, 3 some names not found.\n"
    "\n"
    "Examples:\n"
    "  velmo stations.txt\n"
    "  velmo --report --bulletin stations.txt 'ISS (ZARYA)' 25544 --output iss.txt\n"
    "  velmo --list --bulletin weather.txt | grep -i noaa\n"
    "  30 6 * * * cd $HOME/sats && velmo --report --selected --output daily.txt\n"
    "\n"
    "More in the manual page velmo(1).\n";

// The options that take a value, as "--name VALUE" or "--name=VALUE".
struct ValueOption {
    std::string_view name;
    std::string CommandLine::*field;
};
constexpr ValueOption ValueOptions[] = {
    {"--bulletin", &CommandLine::bulletin},
    {"--output", &CommandLine::output},
    {"--config", &CommandLine::config},
};

CommandLine Refused(std::string reason) {
    CommandLine refused;
    refused.request = CommandLineRequest::Refuse;
    refused.refusal = std::move(reason);
    return refused;
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The arguments taken one by one: the request word, the options met and the operands.
struct Reading {
    explicit Reading(std::span<const std::string_view> all) : arguments(all) {}
    std::span<const std::string_view> arguments;
    size_t next = 0;
    CommandLine result;
    std::optional<CommandLineRequest> mode;
    std::set<std::string_view> given;
    std::vector<std::string> operands;
    bool standAlone = false;  // --help or --version
    std::optional<std::string> refusal;

    void Refuse(std::string reason) {
        if (!refusal)
            refusal = std::move(reason);
    }
    // Notes an option; a second time is refused.
    void Give(std::string_view name) {
        if (!given.insert(name).second)
            Refuse(Quoted(name) + " is given twice");
    }
    void SetMode(std::string_view word, CommandLineRequest request) {
        Give(word);
        if (mode && *mode != request)
            Refuse("--report and --list cannot be combined");
        mode = request;
    }
    // "--name=VALUE" or "--name" and the next argument.
    bool TakeValueOption(std::string_view argument) {
        for (const ValueOption& option : ValueOptions) {
            std::optional<std::string_view> value;
            if (argument == option.name) {
                if (next < arguments.size())
                    value = arguments[next++];
            } else if (argument.starts_with(option.name) && argument.size() > option.name.size() &&
                       argument[option.name.size()] == '=') {
                value = argument.substr(option.name.size() + 1);
            } else {
                continue;
            }
            Give(option.name);
            if (!value || value->empty())
                Refuse("option " + Quoted(option.name) + " needs a value");
            else
                result.*option.field = std::string(*value);
            return true;
        }
        return false;
    }
    void Take(std::string_view argument, bool optionsEnded) {
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            operands.emplace_back(argument);
        } else if (argument == "--help" || argument == "--version") {
            standAlone = true;
            result.request = argument == "--help" ? CommandLineRequest::ShowHelp
                                                  : CommandLineRequest::ShowVersion;
        } else if (argument == "--report") {
            SetMode(argument, CommandLineRequest::Report);
        } else if (argument == "--list") {
            SetMode(argument, CommandLineRequest::List);
        } else if (argument == "--selected") {
            Give(argument);
            result.selected = true;
        } else if (!TakeValueOption(argument)) {
            Refuse("unrecognised argument " + Quoted(argument));
        }
    }
    // What the options given may be combined with.
    void CheckCombination() {
        const bool report = mode == CommandLineRequest::Report;
        for (std::string_view option : {"--bulletin", "--config"})
            if (given.contains(option) && !mode)
                Refuse(Quoted(option) + " needs --report or --list");
        for (std::string_view option : {"--output", "--selected"})
            if (given.contains(option) && !report)
                Refuse(Quoted(option) + " needs --report");
        if (mode == CommandLineRequest::List && !operands.empty())
            Refuse("--list takes no names");
        if (report && result.selected && !operands.empty())
            Refuse("--selected takes no names");
        for (const std::string& operand : operands)
            if (operand.empty())
                Refuse(mode ? "a name is empty" : "the bulletin's name is empty");
        if (!mode && operands.size() > 1)
            Refuse("too many arguments");
    }
};

}  // namespace

CommandLine ReadCommandLine(std::span<const std::string_view> arguments) {
    // --help and --version answer only when they stand alone.
    if (arguments.size() > 1)
        for (std::string_view argument : arguments) {
            if (argument == "--")
                break;
            if (argument == "--help" || argument == "--version")
                return Refused("too many arguments");
        }
    Reading reading{arguments};
    bool optionsEnded = false;
    while (reading.next < arguments.size()) {
        std::string_view argument = arguments[reading.next++];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        reading.Take(argument, optionsEnded);
    }
    if (reading.standAlone)
        return reading.result;
    reading.CheckCombination();
    if (reading.refusal)
        return Refused(*reading.refusal);
    CommandLine result = std::move(reading.result);
    if (!reading.mode) {
        if (!reading.operands.empty())
            result.bulletin = reading.operands.front();
        return result;
    }
    result.request = *reading.mode;
    result.names = std::move(reading.operands);
    return result;
}

std::string UsageText() {
    return std::string(UsageLines);
}

std::string RefusalLine(const CommandLine& commandLine) {
    return "velmo: " + commandLine.refusal + "\n";
}

// As GNU programs answer --version: the name and version, the copyright, the licence
// and what it grants and disclaims.
std::string VersionLine() {
    return std::string("velmo ") + VersionText +
           "\n"
           "Copyright (C) 2026 The VELMO developers\n"
           "License: MIT\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace velmo
