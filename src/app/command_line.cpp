/*
 * Turns the arguments into one CommandLine value: a request with its values, or a refusal with its
 * reason. ReadCommandLine lets ParseOptions split the arguments by the Options table, then feeds
 * each option met to a Reading, which stores its value and notes which options were given. Only
 * after every option is taken are the combinations and operands checked, so the order in which
 * options are typed does not decide what is allowed. Problems are collected rather than thrown,
 * and the first one noted is the one reported. The remaining functions build the texts for help,
 * version and refusals.
 */
#include "app/command_line.h"

#include <cstdlib>
#include <optional>
#include <set>

#include "console/bulletin_url.h"
#include "platform/command_options.h"
#include "platform/text_rules.h"
#include "screen/program_constants.h"

namespace velmo {

namespace {

// This text is written by hand and not built from Options, so a change to an option's name, letter
// or meaning has to be made in both places.
constexpr std::string_view UsageLines =
    "Usage: velmo [BULLETIN]\n"
    "       velmo --report [--selected] [--find TEXT]... [--bulletin PATH]\n"
    "                      [--output PATH] [--config FILE] [--max-age DAYS]\n"
    "                      [NAME-OR-NUMBER ...]\n"
    "       velmo --list [--selected] [--find TEXT]... [--format text|csv|json]\n"
    "                    [--bulletin PATH] [--config FILE] [--max-age DAYS]\n"
    "                    [NAME-OR-NUMBER ...]\n"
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
    "  -l, --list           list the sets, one a line: catalog number, name, epoch,\n"
    "                       age, period and perigee and apogee heights; every set, or\n"
    "                       those chosen as --report chooses them\n"
    "  -s, --selected       take the selected names of the configuration file\n"
    "  -n, --find TEXT      also every set whose name holds TEXT (case ignored) or\n"
    "                       whose catalog number is TEXT; may be given again\n"
    "  -F, --format FORM    the form of --list: text (aligned, the default), csv\n"
    "                       (RFC 4180) or json (an array of objects)\n"
    "  -m, --max-age DAYS   tell each set older than DAYS days on standard error and\n"
    "                       end with status 4\n"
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
    "A bulletin in which no element set is found is a failure. Element lines whose\n"
    "modulo 10 check digit is wrong are told on standard error, and still reported.\n"
    "\n"
    "Exit status: 0 done, 1 a failure, 2 a usage error, 3 some names not found,\n"
    "4 some sets older than --max-age.\n"
    "--fetch is done both when it replaced the bulletin and when the bulletin was\n"
    "not modified; a line on standard error says which.\n"
    "\n"
    "Examples:\n"
    "  velmo stations.txt\n"
    "  velmo --report --bulletin stations.txt 'ISS (ZARYA)' 25544 --output iss.txt\n"
    "  velmo --report --find iss --max-age 7 --bulletin stations.txt\n"
    "  velmo --list --bulletin weather.txt | grep -i noaa\n"
    "  velmo --list --format json | jq '.[] | select(.perigee_km < 300) | .name'\n"
    "  velmo --fetch && velmo --report --selected --output daily.txt\n"
    "A crontab's lines for a daily report (cron's PATH holds no /usr/local/bin):\n"
    "  PATH=/usr/local/bin:/usr/bin:/bin\n"
    "  30 6 * * * cd $HOME/sats && velmo --report --selected --output daily.txt\n"
    "\n"
    "More in the manual page velmo(1).\n";

// Each enumerator is the index of its row in Options, so the two lists must keep the same order. A
// row inserted in only one of them would make LongForm and Take act on the wrong option.
enum OptionIndex {
    ReportOption,
    ListOption,
    FetchOption,
    SelectedOption,
    BulletinOption,
    OutputOption,
    ConfigOption,
    HelpOption,
    VersionOption,
    FindOption,
    FormatOption,
    MaxAgeOption
};
// The last field of a row tells whether the option takes a value; Take reads it to refuse an empty
// one.
constexpr OptionSpec Options[] = {
    {"report", 'r', false},  {"list", 'l', false},  {"fetch", 'f', false}, {"selected", 's', false},
    {"bulletin", 'b', true}, {"output", 'o', true}, {"config", 'c', true}, {"help", 'h', false},
    {"version", 'V', false}, {"find", 'n', true},   {"format", 'F', true}, {"max-age", 'm', true},
};

// The option that may be given more than once, each time with a text of its own.
constexpr size_t RepeatedOption = FindOption;

// Where each option that takes a value as it is typed keeps it.
std::string* ValueField(CommandLine& commandLine, size_t option) {
    // Null means that the option has no plain text field: it is a switch, or its value is
    // converted in Take, as for --find, --format and --max-age.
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

// Starts from a fresh CommandLine, so no values read before the refusal travel along with it.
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

// The match is exact and case-sensitive: "csv" is a format, while "CSV" gives nullopt and is
// refused by Take.
std::optional<ListFormat> FormatOfName(std::string_view name) {
    if (name == "text")
        return ListFormat::Text;
    if (name == "csv")
        return ListFormat::Csv;
    if (name == "json")
        return ListFormat::Json;
    return std::nullopt;
}

// A number of days: digits with at most one point, as "7" or "0.5".
std::optional<double> DaysOfText(std::string_view text) {
    size_t digits = 0;
    size_t points = 0;
    for (char c : text) {
        // Letting through only digits and points keeps out forms that strtod would accept, such as
        // "-1", "1e3", "inf" or "0x10".
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else
            return std::nullopt;
    }
    // Refuses an empty text and a lone ".", which hold no digit, and "1.2.3", which has two
    // points. ".5" and "7." pass.
    if (digits == 0 || points > 1)
        return std::nullopt;
    // The copy into a string supplies the terminating null that strtod needs and a string_view
    // does not promise.
    return std::strtod(std::string(text).c_str(), nullptr);
}

// For the value "xml" of --format this gives: invalid argument 'xml' for '--format' (text, csv or
// json).
std::string InvalidArgument(std::string_view value, size_t option, std::string_view valid) {
    return "invalid argument " + Quoted(value) + " for " + Quoted(LongForm(option)) + " (" +
           std::string(valid) + ")";
}

// What the options met ask for, or why they cannot be taken together.
struct Reading {
    CommandLine result;
    // Indexes into Options of the options met so far, switches included; the later checks ask this
    // set and not the values.
    std::set<size_t> given;
    std::optional<std::string> refusal;

    // Only the first reason is kept, so the order of the checks decides which message the user
    // sees. Work goes on after a refusal, and callers need not stop, because ReadCommandLine drops
    // the result when a reason is set.
    void Refuse(std::string reason) {
        if (!refusal)
            refusal = std::move(reason);
    }
    bool Given(size_t option) const { return given.contains(option); }

    void Take(const OptionMet& met) {
        // insert answers false in its second member when the option was there already. Two --find
        // options pass; a second --output is refused.
        if (!given.insert(met.spec).second && met.spec != RepeatedOption)
            Refuse(Quoted(LongForm(met.spec)) + " is given twice");
        // Catches values that are present but empty, as in --output="". The checks below skip
        // empty values because this reason has been noted by then.
        if (Options[met.spec].takesValue && met.value.empty())
            Refuse("option " + Quoted(LongForm(met.spec)) + " needs a value");
        if (std::string* field = ValueField(result, met.spec))
            *field = met.value;
        switch (met.spec) {
            case FindOption:
                // A value of blanks only, such as "  ", is not empty and so passes the check
                // above, but nothing is left of it after trimming.
                if (!met.value.empty() && TrimmedName(met.value).empty())
                    Refuse("a --find text is empty");
                result.finds.push_back(TrimmedName(met.value));
                break;
            case FormatOption:
                if (std::optional<ListFormat> format = FormatOfName(met.value))
                    result.format = *format;
                else if (!met.value.empty())
                    Refuse(InvalidArgument(met.value, FormatOption, "text, csv or json"));
                break;
            case MaxAgeOption:
                // Left without a value when the text is no number, which the next line turns into
                // a refusal.
                result.maxAge = DaysOfText(met.value);
                if (!result.maxAge && !met.value.empty())
                    Refuse(InvalidArgument(met.value, MaxAgeOption, "a number of days"));
                break;
            default:
                break;
        }
    }

    // --help and --version answer only when they stand alone.
    std::optional<CommandLineRequest> StandAlone(const ParsedOptions& parsed) const {
        for (size_t option : {HelpOption, VersionOption})
            if (Given(option)) {
                // Any second option or any operand, as in "--help x", yields nullopt here, and
                // CheckCombination then refuses the line.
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

    // Checks that need the whole set of options. Conflicts between the commands come first, then
    // options that lack their command, then operands; as the first reason wins, "--report --list
    // --fetch" is told about --report and --list.
    void CheckCombination(const std::vector<std::string>& operands) {
        const bool report = Given(ReportOption);
        const bool list = Given(ListOption);
        const bool fetch = Given(FetchOption);
        // Reached only when StandAlone gave no answer, so --help or --version has company here.
        if (Given(HelpOption) || Given(VersionOption))
            Refuse("too many arguments");
        if (report && list)
            Refuse("--report and --list cannot be combined");
        if (fetch && (report || list))
            Refuse("--fetch cannot be combined with --report or --list");
        // These four choose or judge sets, so --fetch does not satisfy them: "--fetch --bulletin
        // x" is refused.
        for (size_t option : {BulletinOption, SelectedOption, FindOption, MaxAgeOption})
            if (Given(option) && !report && !list)
                Refuse(Quoted(LongForm(option)) + " needs --report or --list");
        if (Given(ConfigOption) && !report && !list && !fetch)
            Refuse(Quoted(LongForm(ConfigOption)) + " needs --report, --list or --fetch");
        if (Given(OutputOption) && !report && !fetch)
            Refuse(Quoted(LongForm(OutputOption)) + " needs --report or --fetch");
        if (Given(FormatOption) && !list)
            Refuse(Quoted(LongForm(FormatOption)) + " needs --list");
        // The operand of --fetch is a URL, so the checks below, which treat operands as names or a
        // bulletin path, must not see it.
        if (fetch) {
            CheckFetch(operands);
            return;
        }
        if ((report || list) && Given(SelectedOption) && !operands.empty())
            Refuse("--selected takes no names");
        // Names are judged as they will be stored, trimmed, while a bulletin path is kept as
        // typed. An operand of one blank is therefore refused after --report but accepted as a
        // path when no command is given.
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
    // The parser's own refusal ends the reading at once, before any option is taken.
    if (parsed.refusal)
        return Refused(*parsed.refusal);
    Reading reading;
    for (const OptionMet& met : parsed.options)
        reading.Take(met);
    // Must come before CheckCombination, which refuses --help and --version wherever it meets
    // them.
    if (std::optional<CommandLineRequest> alone = reading.StandAlone(parsed)) {
        CommandLine answered;
        answered.request = *alone;
        return answered;
    }
    reading.CheckCombination(parsed.operands);
    if (reading.refusal)
        return Refused(*reading.refusal);
    // Moves out only the values; the set of given options stays in reading and is still asked
    // below.
    CommandLine result = std::move(reading.result);
    // A switch has no value for Take to store, so --selected is carried over here.
    result.selected = reading.Given(SelectedOption);
    if (reading.Given(FetchOption)) {
        result.request = CommandLineRequest::Fetch;
        // CheckFetch has let through one operand at most; without one the url stays empty.
        if (!parsed.operands.empty())
            result.url = parsed.operands.front();
        return result;
    }
    // CheckCombination has refused the two together, so when --report is absent the request is
    // List.
    if (reading.Given(ReportOption) || reading.Given(ListOption)) {
        result.request =
            reading.Given(ReportOption) ? CommandLineRequest::Report : CommandLineRequest::List;
        for (const std::string& operand : parsed.operands)
            result.names.push_back(TrimmedName(operand));
        return result;
    }
    // No command was given, so request keeps its default, Run, and the single operand allowed is
    // the bulletin's path.
    if (!parsed.operands.empty())
        result.bulletin = parsed.operands.front();
    return result;
}

std::string UsageText() {
    return std::string(UsageLines);
}

// Meaningful only for a CommandLine whose request is Refuse; for others the reason is empty.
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
