/*
 * Feeds argument lists to ReadCommandLine and checks what comes back, from two tables of cases.
 * Rows of the first must give a request with its values and no refusal; rows of the second must
 * give the request Refuse, with the reason that RefusalLine turns into a full line. The plain
 * tests at the end check the fixed texts: version, usage and the hint to help. No case needs state
 * from another, so rows can be added or moved freely.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <ranges>
#include <string_view>
#include <vector>

namespace velmo {
namespace {

using Names = std::vector<std::string>;
// Short names for the requests that the table of accepted cases repeats most; the others are
// written out there.
constexpr CommandLineRequest Run = CommandLineRequest::Run;
constexpr CommandLineRequest Report = CommandLineRequest::Report;
constexpr CommandLineRequest List = CommandLineRequest::List;
constexpr CommandLineRequest Fetch = CommandLineRequest::Fetch;

// One row of the accepted table. Rows are filled by position, so a row that sets a late field must
// spell out all those before it, and a field inserted in the middle shifts the values of existing
// rows; new fields belong at the end. The defaults are what ReadCommandLine must give for an
// option that was not typed, so a short row still checks every field.
struct AcceptedCase {
    // Views of string literals, which last for the whole run, so the rows may be copied and kept
    // until their tests start. The program's own name is not among them: an empty list stands for
    // the bare command.
    std::vector<std::string_view> arguments;
    CommandLineRequest request;
    std::string bulletin = "";
    std::string output = "";
    std::string config = "";
    bool selected = false;
    Names names = {};
    Names finds = {};
    ListFormat format = ListFormat::Text;
    // Empty when no age was given, which keeps "no limit" apart from a limit of 0 days.
    std::optional<double> maxAge = std::nullopt;
    std::string url = "";
};

class AcceptedCommandLineTest : public testing::TestWithParam<AcceptedCase> {};

// Checks all the fields for each row, not only those its arguments set, so an option that spills
// into another's field is caught as well.
TEST_P(AcceptedCommandLineTest, ArgumentsGiveTheRequestAndItsValues) {
    const AcceptedCase& expected = GetParam();
    CommandLine read = ReadCommandLine(expected.arguments);
    // The refusal is printed on a mismatch, so a row that was wrongly refused shows the reason at
    // once.
    EXPECT_EQ(read.request, expected.request) << read.refusal;
    EXPECT_EQ(read.bulletin, expected.bulletin);
    EXPECT_EQ(read.output, expected.output);
    EXPECT_EQ(read.config, expected.config);
    EXPECT_EQ(read.selected, expected.selected);
    EXPECT_EQ(read.names, expected.names);
    EXPECT_EQ(read.finds, expected.finds);
    EXPECT_EQ(read.format, expected.format);
    // Compared exactly, which holds because the table's ages, 7 and 0.5, have exact binary values.
    // An age such as 0.1 would match only if reading it rounds as the compiler does.
    EXPECT_EQ(read.maxAge, expected.maxAge);
    EXPECT_EQ(read.url, expected.url);
    // An accepted line must leave no reason behind, even where the request and all its values are
    // right.
    EXPECT_EQ(read.refusal, "");
}

// Some rows turn on how an argument is cut. In "-rs" both letters are options without a value,
// while in "-bb.txt" the first b is the option and "b.txt" its value. "--output=a=b.txt" is cut at
// the first "=" only, giving "a=b.txt". A "-" after -b or -o is a value, and "--list" after "--"
// is a name, so the request stays Report. "--fetch" is accepted without a URL, and a scheme in
// capitals is accepted and kept as typed.
INSTANTIATE_TEST_SUITE_P(
    Arguments, AcceptedCommandLineTest,
    testing::Values(
        AcceptedCase{{}, Run}, AcceptedCase{{"--help"}, CommandLineRequest::ShowHelp},
        AcceptedCase{{"--version"}, CommandLineRequest::ShowVersion},
        // A bulletin for the menus, kept as typed; "--" lets one start with "-".
        AcceptedCase{{"stations.txt"}, Run, "stations.txt"},
        AcceptedCase{{"/data/Weather Sats.TXT"}, Run, "/data/Weather Sats.TXT"},
        AcceptedCase{{"--", "-odd.txt"}, Run, "-odd.txt"}, AcceptedCase{{"-"}, Run, "-"},
        AcceptedCase{{"--report"}, Report},
        AcceptedCase{{"--report", "ISS (ZARYA)", "25544", "noaa"},
                     Report,
                     "",
                     "",
                     "",
                     false,
                     {"ISS (ZARYA)", "25544", "noaa"}},
        // Options and names in any order, values apart or after "=".
        AcceptedCase{{"ISS", "--output", "out.txt", "--report", "--bulletin=b.txt", "HST"},
                     Report,
                     "b.txt",
                     "out.txt",
                     "",
                     false,
                     {"ISS", "HST"}},
        AcceptedCase{
            {"--report", "--selected", "--config", "other.cfg"}, Report, "", "", "other.cfg", true},
        AcceptedCase{
            {"--report", "--", "--list", "-x"}, Report, "", "", "", false, {"--list", "-x"}},
        AcceptedCase{{"--report", "--", "--help"}, Report, "", "", "", false, {"--help"}},
        AcceptedCase{{"--report", "--output=a=b.txt"}, Report, "", "a=b.txt"},
        AcceptedCase{{"--list"}, List},
        AcceptedCase{
            {"--bulletin", "x.tle", "--list", "--config=v.cfg"}, List, "x.tle", "", "v.cfg"},
        // Letters, alone, run together or with their values joined, as getopt reads them.
        AcceptedCase{{"-h"}, CommandLineRequest::ShowHelp},
        AcceptedCase{{"-V"}, CommandLineRequest::ShowVersion},
        AcceptedCase{{"-rs", "-bb.txt", "-o", "out.txt", "-c", "v.cfg"},
                     Report,
                     "b.txt",
                     "out.txt",
                     "v.cfg",
                     true},
        AcceptedCase{{"-l", "-b", "-"}, List, "-"},
        // --list chooses its sets as --report does; --find may be given again.
        AcceptedCase{{"--list", "NOAA 19", "25544"}, List, "", "", "", false, {"NOAA 19", "25544"}},
        AcceptedCase{{"-ls"}, List, "", "", "", true},
        AcceptedCase{{"--list", "--find", "iss", "-n", " tianhe ", "--find=48274"},
                     List,
                     "",
                     "",
                     "",
                     false,
                     {},
                     {"iss", "tianhe", "48274"}},
        AcceptedCase{{"-r", "-s", "-n", "noaa", "--max-age", "7"},
                     Report,
                     "",
                     "",
                     "",
                     true,
                     {},
                     {"noaa"},
                     ListFormat::Text,
                     7.0},
        AcceptedCase{{"-l", "-F", "csv", "--max-age=0.5"},
                     List,
                     "",
                     "",
                     "",
                     false,
                     {},
                     {},
                     ListFormat::Csv,
                     0.5},
        AcceptedCase{
            {"--list", "--form", "json"}, List, "", "", "", false, {}, {}, ListFormat::Json},
        AcceptedCase{
            {"--list", "--format", "text"}, List, "", "", "", false, {}, {}, ListFormat::Text},
        AcceptedCase{{"-r", "-o", "-", "ISS"}, Report, "", "-", "", false, {"ISS"}},
        // Long options by any start that names one of them alone.
        AcceptedCase{{"--vers"}, CommandLineRequest::ShowVersion},
        AcceptedCase{{"--h"}, CommandLineRequest::ShowHelp},
        AcceptedCase{{"--rep", "--sel", "--out=x.txt", "--bull", "b.txt", "--conf", "c.cfg"},
                     Report,
                     "b.txt",
                     "x.txt",
                     "c.cfg",
                     true},
        // Names lose the blanks around them, as typed answers do.
        AcceptedCase{{"--report", " ISS (ZARYA) ", "\tHST\t", "25544 "},
                     Report,
                     "",
                     "",
                     "",
                     false,
                     {"ISS (ZARYA)", "HST", "25544"}},
        AcceptedCase{{"--fetch"}, Fetch},
        AcceptedCase{{"--fetch", "https://example.org/gp.php?GROUP=Stations&FORMAT=tle"},
                     Fetch,
                     "",
                     "",
                     "",
                     false,
                     {},
                     {},
                     ListFormat::Text,
                     std::nullopt,
                     "https://example.org/gp.php?GROUP=Stations&FORMAT=tle"},
        AcceptedCase{{"-f", "-o", "new.txt", "-c", "v.cfg", "HTTP://h/x"},
                     Fetch,
                     "",
                     "new.txt",
                     "v.cfg",
                     false,
                     {},
                     {},
                     ListFormat::Text,
                     std::nullopt,
                     "HTTP://h/x"},
        AcceptedCase{{"--fet", "--output=b.txt"}, Fetch, "", "b.txt"}));

// One row of the refused table: the arguments and the entire line expected, with "velmo: " in
// front and the line end behind, so the wording cannot change without a row failing.
struct RefusedCase {
    std::vector<std::string_view> arguments;
    std::string line;
};

class RefusedCommandLineTest : public testing::TestWithParam<RefusedCase> {};

// Only the request and the line are checked; what the other fields hold after a refusal is left
// open.
TEST_P(RefusedCommandLineTest, ArgumentsAreRefusedWithTheirReason) {
    CommandLine read = ReadCommandLine(GetParam().arguments);
    EXPECT_EQ(read.request, CommandLineRequest::Refuse);
    EXPECT_EQ(RefusalLine(read), GetParam().line);
}

// The rows also fix which reason is given and how an option is named. A shortened or one-letter
// option is mostly told by its full long name: "--vers=1" names '--version' and "-n" names
// '--find'; the exceptions are an unknown letter and a letter whose value is absent, told as the
// letter itself. An absent value "requires an argument", while one present but empty "needs a
// value". In "--max-age -1" the "-1" is taken as the value and refused as a number of days, not
// read as an option. A name of blanks counts as empty, since names lose their outer blanks first.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedCommandLineTest,
    testing::Values(
        RefusedCase{{"--HELP"}, "velmo: unrecognized option '--HELP'\n"},
        RefusedCase{{"-x"}, "velmo: invalid option -- 'x'\n"},
        RefusedCase{{"-rx"}, "velmo: invalid option -- 'x'\n"},
        RefusedCase{{"--help="}, "velmo: option '--help' doesn't allow an argument\n"},
        RefusedCase{{"--vers=1"}, "velmo: option '--version' doesn't allow an argument\n"},
        RefusedCase{{"--report", "--outputs=x"}, "velmo: unrecognized option '--outputs=x'\n"},
        RefusedCase{{"--report", "-o"}, "velmo: option requires an argument -- 'o'\n"},
        RefusedCase{{"--report", "--out"}, "velmo: option '--output' requires an argument\n"},
        RefusedCase{{"-h", "-V"}, "velmo: too many arguments\n"},
        RefusedCase{{"-rl"}, "velmo: --report and --list cannot be combined\n"},
        RefusedCase{{"-r", "--report"}, "velmo: '--report' is given twice\n"},
        RefusedCase{{"--report", " "}, "velmo: a name is empty\n"},
        RefusedCase{{""}, "velmo: the bulletin's name is empty\n"},
        RefusedCase{{"a.txt", "b.txt"}, "velmo: too many arguments\n"},
        RefusedCase{{"--help", "--version"}, "velmo: too many arguments\n"},
        RefusedCase{{"--version", "x"}, "velmo: too many arguments\n"},
        RefusedCase{{"--report", "--help"}, "velmo: too many arguments\n"},
        RefusedCase{{"--report", "--list"}, "velmo: --report and --list cannot be combined\n"},
        RefusedCase{{"--report", "--report"}, "velmo: '--report' is given twice\n"},
        RefusedCase{{"--report", "--output", "a", "--output=b"},
                    "velmo: '--output' is given twice\n"},
        RefusedCase{{"--report", "--bulletin"},
                    "velmo: option '--bulletin' requires an argument\n"},
        RefusedCase{{"--report", "--config="}, "velmo: option '--config' needs a value\n"},
        RefusedCase{{"--report", "--output", ""}, "velmo: option '--output' needs a value\n"},
        RefusedCase{{"--bulletin", "x.txt"}, "velmo: '--bulletin' needs --report or --list\n"},
        RefusedCase{{"--config", "v.cfg", "x.txt"},
                    "velmo: '--config' needs --report, --list or --fetch\n"},
        RefusedCase{{"--selected"}, "velmo: '--selected' needs --report or --list\n"},
        RefusedCase{{"--find", "iss"}, "velmo: '--find' needs --report or --list\n"},
        RefusedCase{{"--fetch", "-n", "iss"}, "velmo: '--find' needs --report or --list\n"},
        RefusedCase{{"--max-age", "7"}, "velmo: '--max-age' needs --report or --list\n"},
        RefusedCase{{"--report", "--format", "csv"}, "velmo: '--format' needs --list\n"},
        RefusedCase{{"--list", "--format", "xml"},
                    "velmo: invalid argument 'xml' for '--format' (text, csv or json)\n"},
        RefusedCase{{"--list", "--format", "CSV"},
                    "velmo: invalid argument 'CSV' for '--format' (text, csv or json)\n"},
        RefusedCase{{"--list", "-F", "csv", "-F", "json"}, "velmo: '--format' is given twice\n"},
        RefusedCase{{"--list", "--max-age", "-1"},
                    "velmo: invalid argument '-1' for '--max-age' (a number of days)\n"},
        RefusedCase{{"--list", "--max-age", "7d"},
                    "velmo: invalid argument '7d' for '--max-age' (a number of days)\n"},
        RefusedCase{{"--list", "--max-age", "."},
                    "velmo: invalid argument '.' for '--max-age' (a number of days)\n"},
        RefusedCase{{"--report", "--find", " "}, "velmo: a --find text is empty\n"},
        RefusedCase{{"--report", "--find="}, "velmo: option '--find' needs a value\n"},
        RefusedCase{{"--list", "--output", "x"}, "velmo: '--output' needs --report or --fetch\n"},
        RefusedCase{{"--fetch", "--report"},
                    "velmo: --fetch cannot be combined with --report or --list\n"},
        RefusedCase{{"-lf"}, "velmo: --fetch cannot be combined with --report or --list\n"},
        RefusedCase{{"--fetch", "--bulletin", "b.txt"},
                    "velmo: '--bulletin' needs --report or --list\n"},
        RefusedCase{{"--fetch", "--selected"}, "velmo: '--selected' needs --report or --list\n"},
        RefusedCase{{"--fetch", "http://a/1", "http://a/2"}, "velmo: --fetch takes one URL\n"},
        RefusedCase{{"--fetch", ""}, "velmo: the URL is empty\n"},
        RefusedCase{{"--fetch", "file:///etc/passwd"},
                    "velmo: 'file:///etc/passwd' is no http:// or https:// URL\n"},
        RefusedCase{{"--fetch", "stations.txt"},
                    "velmo: 'stations.txt' is no http:// or https:// URL\n"},
        RefusedCase{{"--fetch", "--output", "-"},
                    "velmo: --fetch writes a file, not standard output\n"},
        RefusedCase{{"--fetch", "--fetch"}, "velmo: '--fetch' is given twice\n"},
        RefusedCase{{"--report", "--selected", "ISS"}, "velmo: --selected takes no names\n"},
        RefusedCase{{"--list", "--selected", "ISS"}, "velmo: --selected takes no names\n"},
        RefusedCase{{"--list", " "}, "velmo: a name is empty\n"},
        RefusedCase{{"--report", "ISS", ""}, "velmo: a name is empty\n"}));

// Compares the whole text, since the literals below join into one string; a new version number,
// year or licence must be changed here too.
TEST(CommandLineTextTest, VersionLineNamesTheProgramItsVersionCopyrightAndLicence) {
    EXPECT_EQ(VersionLine(),
              "velmo 1.0\n"
              "Copyright (C) 2026 The VELMO developers\n"
              "License: MIT\n"
              "This is free software: you are free to change and redistribute it.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n");
}

// Looks for pieces of the help rather than the whole of it, so descriptions can be reworded while
// a lost option or form still fails.
TEST(CommandLineTextTest, UsageTextShowsEveryFormAndOptionAndEndsWithALineEnd) {
    const std::string usage = UsageText();
    // Searching backwards from position 0 can match only at the very start, so this gives 0 when
    // the text begins with the usage line and npos otherwise, without looking through the rest.
    EXPECT_EQ(usage.rfind("Usage: velmo [BULLETIN]\n", 0), 0u);
    // The option pieces carry their two leading blanks and the blank behind, so they match the
    // option's own row and not a mention of it elsewhere in the text. The last piece spans a line
    // end, so the PATH line must stand directly above the crontab entry, which runs at 6:30 every
    // day. A piece that is not found is printed.
    for (const char* option :
         {"  -r, --report ", "  -s, --selected ", "  -l, --list ", "  -n, --find TEXT ",
          "  -F, --format FORM ", "  -m, --max-age DAYS ", "4 some sets older", "  -f, --fetch ",
          "  -b, --bulletin PATH ", "velmo --fetch [--output PATH] [--config FILE] [URL]\n",
          "  -o, --output PATH ", "  -c, --config FILE ", "  -h, --help ", "  -V, --version ",
          "Exit status:", "* * *",
          // cron's PATH of /usr/bin:/bin finds no velmo that make install put in /usr/local.
          "  PATH=/usr/local/bin:/usr/bin:/bin\n  30 6 * * * "})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // The text ends its own last line, so whatever the terminal shows next starts on a fresh row.
    EXPECT_EQ(usage.back(), '\n');
    // Splits the text at its line ends and turns each piece into a string_view, which can be
    // measured and printed. The views point into usage, so it has to be a named string that
    // outlives the loop. The line end that closes the text yields one more piece, an empty one,
    // which passes with size 0. A line of exactly 80 bytes still passes, one of 81 fails and is
    // shown.
    for (std::string_view line : std::views::split(usage, '\n') | std::views::transform([](auto r) {
                                     return std::string_view(r.begin(), r.end());
                                 }))
        EXPECT_LE(line.size(), 80u) << line;
}

// The hint is a text of its own: the lines expected in the refused table end without it, so a
// caller that wants both has to write the refusal and then this.
TEST(CommandLineTextTest, ARefusalIsFollowedByTheHintToHelp) {
    EXPECT_EQ(HelpHintLine(), "Try 'velmo --help' for more information.\n");
}

}  // namespace
}  // namespace velmo
