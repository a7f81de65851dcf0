#include "app/command_line.h"

#include <optional>
#include <set>

#include "console/bulletin_url.h"
#include "console/program_constants.h"
#include "platform/command_options.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

constexpr std::string_view UsageLines =
    "Usage: velmo [BULLETIN]\n"
    "       velmo --report [--selected] [--bulletin PATH] [--output PATH]\n"
    "                      [--config FILE] [NAME-OR-NUMBER ...]\n"
    "       velmo --list [--bulletin PATH] [--config FILE]\n"
    "       velmo --fetch [--output PATH] [--config FILE] [URL]\n"
    "       velmo --help | --version\n"
    "\n"
    "Reads satellite element bulletins and writes a labelled report of each set\n"
    "found. Started without options it runs its menus in an 80x25 terminal and\n"
    "keeps its defaults in VELMO.CFG in the current directory; a BULLETIN given\n"
    "there is read instead of the configured one for this run only (saving the\n"
    "defaults keeps the configured one).\n"
    "\n"
    "  -r, --report         write reports without a terminal: of every set, or of the\n"
    "                       first set of each NAME-OR-NUMBER (matched as the [O]ne\n"
    "                       satellite run matches), in bulletin order\n"
    "  -s, --selected       report the selected names of the configuration file\n"
    "  -l, --list           list every set: catalog number, name, epoch, age, period\n"
    "                       and perigee and apogee heights\n"
    "  -f, --fetch          download the bulletin from URL, else from the packed\n"
    "                       bulletin's URL, into the configured text bulletin or\n"
    "                       the --output file; the file is replaced only by a whole\n"
    "                       download holding element sets, and kept as it is when\n"
    "                       the server says it has not changed\n"
    "  -b, --bulletin PATH  read this bulletin instead of the configured one; - reads\n"
    "                       standard input (a pipe, read once)\n"
    "  -o, --output PATH    write the report file here (CR LF, as the menus' file\n"
    "                       destination writes it), replacing the file only when the\n"
    "                       run succeeds; - or none: standard output (LF); for a\n"
    "                       fetch, the bulletin that the download replaces\n"
    "  -c, --config FILE    read this configuration file instead of VELMO.CFG\n"
    "  -h, --help           show this text and end\n"
    "  -V, --version        show the version and end\n"
    "\n"
    "Long options may be shortened to any unambiguous start (--rep).\n"
    "A bulletin in which no element set is found is a failure.\n"
    "\n"
    "Exit status: 0 done, 1 a failure, 2 a usage error, 3 some names not found.\n"
    "--fetch is done both when it replaced the bulletin and when the bulletin was\n"
    "not modified; a line on standard error says which.\n"
    "\n"
    "Examples:\n"
    "  velmo stations.txt\n"
    "  velmo --report --bulletin stations.txt 'ISS (ZARYA)' 25544 --output iss.txt\n"
    "  velmo --list --bulletin weather.txt | grep -i noaa\n"
    "  velmo --fetch && velmo --report --selected --output daily.txt\n"
    "  30 6 * * * cd $HOME/sats && velmo --report --selected --output daily.txt\n"
    "\n"
    "More in the manual page velmo(1).\n";

enum OptionIndex {
    ReportOption,
    ListOption,
    FetchOption,
    SelectedOption,
    BulletinOption,
    OutputOption,
    ConfigOption,
    HelpOption,
    VersionOption
};
constexpr OptionSpec Options[] = {
    {"report", 'r', false},   {"list", 'l', false},    {"fetch", 'f', false},
    {"selected", 's', false}, {"bulletin", 'b', true}, {"output", 'o', true},
    {"config", 'c', true},    {"help", 'h', false},    {"version", 'V', false},
};

// Where each option that takes a value keeps it.
std::string* ValueField(CommandLine& commandLine, size_t option) {
    switch (option) {
        case BulletinOption:
            return &commandLine.bulletin;
        case OutputOption:
            return &commandLine.output;
        case ConfigOption:
            return &commandLine.config;
        default:
            return nullptr;
    }
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string LongForm(size_t option) {
    return "--" + std::string(Options[option].name);
}

CommandLine Refused(std::string reason) {
    CommandLine refused;
    refused.request = CommandLineRequest::Refuse;
    refused.refusal = std::move(reason);
    return refused;
}

// Blanks around a name are dropped, as they are around a typed answer.
std::string TrimmedName(std::string_view name) {
    return std::string(Trim(name, SpacesAndTabs));
}

// What the options met ask for, or why they cannot be taken together.
struct Reading {
    CommandLine result;
    std::set<size_t> given;
    std::optional<std::string> refusal;

    void Refuse(std::string reason) {
        if (!refusal)
            refusal = std::move(reason);
    }
    bool Given(size_t option) const { return given.contains(option); }

    void Take(const OptionMet& met) {
        if (!given.insert(met.spec).second)
            Refuse(Quoted(LongForm(met.spec)) + " is given twice");
        if (std::string* field = ValueField(result, met.spec)) {
            if (met.value.empty())
                Refuse("option " + Quoted(LongForm(met.spec)) + " needs a value");
            *field = met.value;
        }
    }

    // --help and --version answer only when they stand alone.
    std::optional<CommandLineRequest> StandAlone(const ParsedOptions& parsed) const {
        for (size_t option : {HelpOption, VersionOption})
            if (Given(option)) {
                if (parsed.options.size() > 1 || !parsed.operands.empty())
                    return std::nullopt;
                return option == HelpOption ? CommandLineRequest::ShowHelp
                                            : CommandLineRequest::ShowVersion;
            }
        return std::nullopt;
    }

    // --fetch takes one URL at most, and writes a file: the download is read through
    // before it takes the bulletin's place, which a stream could not wait for.
    void CheckFetch(const std::vector<std::string>& operands) {
        if (operands.size() > 1)
            Refuse("--fetch takes one URL");
        else if (operands.size() == 1 && operands.front().empty())
            Refuse("the URL is empty");
        else if (operands.size() == 1 && !IsBulletinUrl(operands.front()))
            Refuse(Quoted(operands.front()) + " is no http:// or https:// URL");
        if (result.output == "-")
            Refuse("--fetch writes a file, not standard output");
    }

    void CheckCombination(const std::vector<std::string>& operands) {
        const bool report = Given(ReportOption);
        const bool list = Given(ListOption);
        const bool fetch = Given(FetchOption);
        if (Given(HelpOption) || Given(VersionOption))
            Refuse("too many arguments");
        if (report && list)
            Refuse("--report and --list cannot be combined");
        if (fetch && (report || list))
            Refuse("--fetch cannot be combined with --report or --list");
        if (Given(BulletinOption) && !report && !list)
            Refuse(Quoted(LongForm(BulletinOption)) + " needs --report or --list");
        if (Given(ConfigOption) && !report && !list && !fetch)
            Refuse(Quoted(LongForm(ConfigOption)) + " needs --report, --list or --fetch");
        if (Given(OutputOption) && !report && !fetch)
            Refuse(Quoted(LongForm(OutputOption)) + " needs --report or --fetch");
        if (Given(SelectedOption) && !report)
            Refuse(Quoted(LongForm(SelectedOption)) + " needs --report");
        if (fetch) {
            CheckFetch(operands);
            return;
        }
        if (list && !operands.empty())
            Refuse("--list takes no names");
        if (report && Given(SelectedOption) && !operands.empty())
            Refuse("--selected takes no names");
        for (const std::string& operand : operands)
            if ((report || list ? TrimmedName(operand) : operand).empty())
                Refuse(report || list ? "a name is empty" : "the bulletin's name is empty");
        if (!report && !list && operands.size() > 1)
            Refuse("too many arguments");
    }
};

}  // namespace

CommandLine ReadCommandLine(std::span<const std::string_view> arguments) {
    const ParsedOptions parsed = ParseOptions(arguments, Options);
    if (parsed.refusal)
        return Refused(*parsed.refusal);
    Reading reading;
    for (const OptionMet& met : parsed.options)
        reading.Take(met);
    if (std::optional<CommandLineRequest> alone = reading.StandAlone(parsed)) {
        CommandLine answered;
        answered.request = *alone;
        return answered;
    }
    reading.CheckCombination(parsed.operands);
    if (reading.refusal)
        return Refused(*reading.refusal);
    CommandLine result = std::move(reading.result);
    result.selected = reading.Given(SelectedOption);
    if (reading.Given(FetchOption)) {
        result.request = CommandLineRequest::Fetch;
        if (!parsed.operands.empty())
            result.url = parsed.operands.front();
        return result;
    }
    if (reading.Given(ReportOption) || reading.Given(ListOption)) {
        result.request =
            reading.Given(ReportOption) ? CommandLineRequest::Report : CommandLineRequest::List;
        for (const std::string& operand : parsed.operands)
            result.names.push_back(TrimmedName(operand));
        return result;
    }
    if (!parsed.operands.empty())
        result.bulletin = parsed.operands.front();
    return result;
}

std::string UsageText() {
    return std::string(UsageLines);
}

std::string RefusalLine(const CommandLine& commandLine) {
    return "velmo: " + commandLine.refusal + "\n";
}

std::string HelpHintLine() {
    return "Try 'velmo --help' for more information.\n";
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
