// The extraction runs against their yardsticks, side by side in one run, over the
// full public catalogue (24,132 sets): "A" to a file against the python3-sgp4 parse
// of the same file and against a plain snprintf loop, "S" with 24 names against "O"
// of a missing name, "O" against cat, peak memory at one and four catalogues, how
// soon a key stops "A" and "S", and the report block writer alone against copying
// its bytes. The runs are driven through the real run code on a terminal whose polls
// are real poll() calls on a pipe, with the system clock. Each ratio is printed
// against its goal at the end. Then the runs against the floor of reading and
// writing their bytes: "A" in the menus and the scripted --report (whole processes
// of the program) against cat plus head -c of as many bytes, standard output against
// a file, one missing name against grep -c -F, 24 names against one missing name,
// and "A" over the same records in each OMM format against the two-line catalogue's
// time a set, with their peak memory. Last, every goal again as a paired ratio, the run
// and its yardstick timed back to back in the same rounds, as the machine's speed
// changes from one second to the next.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/program.h"
#include "elements/bulletin_sets.h"
#include "elements/element_report_block.h"
#include "elements/omm_reader.h"
#include "elements/report_clock.h"
#include "elements/set_finder.h"
#include "extract/extract_all_satellites.h"
#include "extract/extract_one_satellite.h"
#include "extract/extract_selected_satellites.h"
#include "omm_catalogues.h"
#include "paired_ratio.h"
#include "pipe_terminal.h"
#include "plain_format_loop.h"
#include "platform/caseless_search.h"
#include "platform/end_check.h"
#include "platform/system_clock.h"
#include "support/bulletins.h"
#include "support/peak_memory.h"
#include "support/program_rig.h"
#include "support/stand_ins.h"
#include "support/temp_drive.h"

extern char** environ;

namespace velmo::bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* CatalogueName = "catalog-spacetrack-3le-2022.txt";
constexpr double CatalogueSets = 24132;
constexpr const char* ActiveCsvName = "omm/celestrak-active-2026-07-10.csv";
constexpr double ActiveCsvSets = 15985;
constexpr const char* Python = "/usr/bin/python3";
constexpr const char* MissingName = "NO SUCH SAT";
constexpr const char* EveryLineOneText = "U ";
// The size of the catalogue the OMM formats are timed over.
constexpr long OmmCatalogueSets = 23939;
constexpr const char* ProgramPath = VELMO_PROGRAM;
// The time a set of "A" over the OMM CSV and KVN catalogues against the two-line
// catalogue's, as measured before the readers were last made faster (the middle of
// three runs), which they are to stay within while the two-line time stays.
constexpr double TodayCsvPerSet = 1.15;
constexpr double TodayKvnPerSet = 1.65;

// Parses every set of a three-line bulletin with python3-sgp4 and prints the count.
constexpr const char* PythonParse = R"(import sys
from sgp4.api import Satrec
lines = open(sys.argv[1]).read().splitlines()
count = 0
for i in range(len(lines) - 1):
    if lines[i].startswith('1 ') and lines[i + 1].startswith('2 '):
        Satrec.twoline2rv(lines[i], lines[i + 1])
        count += 1
print(count)
)";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a program to the end with its standard output written to `output` (made
// anew) and its errors thrown away; answers its exit status, -1 when it did not exit.
int RunProcessStatus(const std::vector<std::string>& arguments,
                     const std::string& output = "/dev/null") {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool RunProcess(const std::vector<std::string>& arguments) {
    return RunProcessStatus(arguments) == 0;
}

// The shared files the benchmark runs over, made once.
struct Inputs {
    testing::TempDrive scratch;
    fs::path catalogue;       // a copy of the catalogue
    fs::path fourCatalogues;  // the catalogue four times over
    fs::path activeCsv;       // the 2026 active list as OMM CSV, when it is there
    fs::path pythonScript;
    std::vector<std::string> selectedNames;  // 24 names, the last one in the last set
    std::vector<ElementSet> sets;            // every set of the catalogue, cut
    std::string catalogueText;
    bool pythonReady = false;
    // The same OMM records in each format, once and four times over.
    std::map<std::string, fs::path> omm;
    std::map<std::string, fs::path> fourOmm;
    uintmax_t reportBytes = 0;  // what "A" writes over the catalogue
};

// Held to the end of the program, so that the scratch drive is removed as it ends.
std::unique_ptr<Inputs> inputs;

// Hands `take` every set the finder finds in a bulletin's text, line by line.
template <typename Take>
void ForEachFoundSet(const std::string& text, Take take) {
    std::istringstream lines(text);
    std::string line;
    SetFinder finder;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (const FoundSet* found = finder.Take(line))
            take(*found);
    }
}

// Every set of a bulletin's text, cut as the runs cut it.
std::vector<ElementSet> CutSets(const std::string& text) {
    std::vector<ElementSet> sets;
    ForEachFoundSet(text, [&](const FoundSet& found) { CutSet(found, sets.emplace_back()); });
    return sets;
}

// 24 names spread over the catalogue, each the name of one set only (as a user
// picks satellites, not debris clouds), the last one as near the end as can be, so
// that "S" writes 24 reports and reads (nearly) the whole file.
std::vector<std::string> SpreadNames(const std::string& text) {
    std::vector<std::string> keys;
    ForEachFoundSet(text, [&](const FoundSet& found) { keys.push_back(found.name); });
    std::map<std::string, int> seen;
    for (const std::string& key : keys)
        ++seen[key];
    std::vector<std::string> names;
    for (int slot = 1; slot < MaxSelected; ++slot) {
        size_t i = keys.size() * slot / MaxSelected - 1;
        while (i + 1 < keys.size() && seen[keys[i]] != 1)
            ++i;
        names.push_back(keys[i]);
    }
    for (size_t i = keys.size(); i-- > 0;) {
        if (seen[keys[i]] == 1) {
            names.push_back(keys[i]);
            break;
        }
    }
    return names;
}

bool PrepareInputs() {
    std::optional<fs::path> shared = testing::SharedBulletinPath(CatalogueName);
    if (!shared) {
        std::printf("skipped: the shared catalogue %s is not there\n", CatalogueName);
        return false;
    }
    inputs = std::make_unique<Inputs>();
    std::string text = ReadFile(*shared);
    inputs->catalogue = inputs->scratch.WriteFile("catalogue.txt", text);
    inputs->fourCatalogues = inputs->scratch.WriteFile("four.txt", text + text + text + text);
    inputs->pythonScript = inputs->scratch.WriteFile("parse.py", PythonParse);
    if (std::optional<fs::path> csv = testing::SharedBulletinPath(ActiveCsvName))
        inputs->activeCsv = inputs->scratch.WriteFile("active.csv", ReadFile(*csv));
    inputs->selectedNames = SpreadNames(text);
    inputs->sets = CutSets(text);
    inputs->catalogueText = text;
    inputs->pythonReady = fs::exists(Python) && RunProcess({Python, "-c", "import sgp4.api"});
    if (std::optional<fs::path> csv = testing::SharedBulletinPath(ActiveCsvName)) {
        OmmCatalogues catalogues = MakeOmmCatalogues(*csv, OmmCatalogueSets);
        for (auto [format, written] :
             {std::pair{"xml", &catalogues.xml}, std::pair{"json", &catalogues.json},
              std::pair{"csv", &catalogues.csv}, std::pair{"kvn", &catalogues.kvn}}) {
            inputs->omm[format] = inputs->scratch.WriteFile(std::string("omm.") + format, *written);
            std::string four = *written;
            if (std::string(format) == "kvn" || std::string(format) == "csv") {
                // A CSV header once; KVN records simply follow one another.
                size_t body = std::string(format) == "csv" ? written->find('\n') + 1 : 0;
                for (int i = 0; i < 3; ++i)
                    four.append(*written, body);
            } else {
                // XML and JSON: four times the records inside one wrapper.
                size_t open = std::string(format) == "xml" ? written->find("<omm ") : 1;
                size_t close =
                    std::string(format) == "xml" ? written->rfind("</ndm>") : written->rfind(']');
                std::string records = written->substr(open, close - open);
                if (std::string(format) == "json")
                    records.insert(0, ",");
                four = written->substr(0, close);
                for (int i = 0; i < 3; ++i)
                    four += records;
                four += written->substr(close);
            }
            inputs->fourOmm[format] =
                inputs->scratch.WriteFile(std::string("four-omm.") + format, four);
        }
    } else {
        std::printf("skipped: the OMM runs (no %s to make their catalogues from)\n", ActiveCsvName);
    }
    if (!inputs->pythonReady)
        std::printf("skipped: python3-sgp4 (%s with sgp4) is not there\n", Python);
    return true;
}

// A whole program on the host's clock with a pipe for a keyboard, a copy of a
// bulletin as BULLETIN.TXT and OUT.TXT as the destination.
struct RunRig {
    explicit RunRig(const fs::path& bulletin) {
        fs::copy_file(bulletin, drive.Current() / "BULLETIN.TXT");
        program.settings.Destination = "OUT.TXT";
    }
    void SelectNames(const std::vector<std::string>& selected) {
        SelectedNames& slots = program.settings.Names;
        slots.count = static_cast<int16_t>(selected.size());
        for (size_t i = 0; i < selected.size(); ++i)
            slots.Slot(static_cast<int>(i) + 1) = selected[i];
    }
    double OutputMegabytes() const {
        std::error_code error;
        return static_cast<double>(fs::file_size(drive.Current() / "OUT.TXT", error)) / 1e6;
    }
    testing::TempDrive drive;
    PipeTerminal terminal;
    SystemClock clock;
    testing::CapturingPrinter printer;
    testing::RecordingProcessRunner processes;
    DosNames names{drive.Names()};
    testing::ScriptedHttpClient http;
    NoEndCheck ends;
    Program program{Host{terminal, clock, printer, processes, drive.Files(), names, http, ends}};
};

void PollCounters(benchmark::State& state, const RunRig& rig) {
    state.counters["polls_per_run"] =
        static_cast<double>(rig.terminal.polls) / static_cast<double>(state.iterations());
}

// Each timed run writes a new file: the one before is removed untimed, so that a
// run does not wait for the system to finish writing out the last one's 28 MB.
void RemoveUntimed(benchmark::State& state, const fs::path& file) {
    state.PauseTiming();
    std::error_code error;
    fs::remove(file, error);
    state.ResumeTiming();
}

void AllToFile(benchmark::State& state) {
    RunRig rig(inputs->catalogue);
    for (auto _ : state) {
        RemoveUntimed(state, rig.drive.Current() / "OUT.TXT");
        ExtractAllSatellites(rig.program);
    }
    PollCounters(state, rig);
    state.counters["output_MB"] = rig.OutputMegabytes();
}

// The same over the file the run before wrote: it is emptied on opening, and the
// system first finishes writing out and drops that run's pages.
void AllOverTheLastFile(benchmark::State& state) {
    RunRig rig(inputs->catalogue);
    for (auto _ : state)
        ExtractAllSatellites(rig.program);
    PollCounters(state, rig);
}

// "A" over the OMM CSV of 2026's active satellites, to set its time a set beside the
// two-line catalogue's.
void AllOfTheCsvToFile(benchmark::State& state) {
    RunRig rig(inputs->activeCsv);
    for (auto _ : state) {
        RemoveUntimed(state, rig.drive.Current() / "OUT.TXT");
        ExtractAllSatellites(rig.program);
    }
    state.counters["output_MB"] = rig.OutputMegabytes();
}

void PlainSnprintfLoop(benchmark::State& state) {
    fs::path output = inputs->scratch.Root() / "plain.txt";
    long sets = 0;
    for (auto _ : state) {
        RemoveUntimed(state, output);
        sets = PlainFormatLoop(inputs->catalogue, output);
    }
    state.counters["sets"] = static_cast<double>(sets);
    std::error_code error;
    state.counters["output_MB"] = static_cast<double>(fs::file_size(output, error)) / 1e6;
}

// Output gathers as a channel gathers it, written out (here: dropped) every 64 KiB.
constexpr size_t OutputBlockSize = 64 * 1024;

// The block writer alone: the report of every set of the catalogue, laid out in
// memory, without reading or writing a file.
void ReportsLaidOut(benchmark::State& state) {
    SystemClock systemClock;
    ReportClock clock(systemClock);
    std::string block;
    block.reserve(2 * OutputBlockSize);
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const ElementSet& set : inputs->sets) {
            AppendElementReport(block, set, EarthConstants, clock);
            if (block.size() >= OutputBlockSize) {
                bytes += block.size();
                block.clear();
            }
        }
        bytes += block.size();
        block.clear();
    }
    state.counters["output_MB"] = static_cast<double>(bytes) / 1e6;
}

// Its floor: copying the same number of bytes, a report's worth at a time.
void ReportBytesCopied(benchmark::State& state) {
    std::string one;
    SystemClock systemClock;
    ReportClock clock(systemClock);
    AppendElementReport(one, inputs->sets.front(), EarthConstants, clock);
    std::string block;
    block.reserve(2 * OutputBlockSize);
    for (auto _ : state) {
        for (size_t i = 0; i < inputs->sets.size(); ++i) {
            block.append(one);
            if (block.size() >= OutputBlockSize)
                block.clear();
        }
        benchmark::DoNotOptimize(block.data());
        block.clear();
    }
}

void ProcessRun(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state)
        if (!RunProcess(arguments))
            state.SkipWithError("the process failed");
}

void PythonSgp4Parse(benchmark::State& state) {
    ProcessRun(state, {Python, inputs->pythonScript.string(), inputs->catalogue.string()});
}
void PythonEmptyScript(benchmark::State& state) {
    ProcessRun(state, {Python, "-c", ""});
}
void PythonImportOnly(benchmark::State& state) {
    ProcessRun(state, {Python, "-c", "from sgp4.api import Satrec"});
}
void CatOfTheFile(benchmark::State& state) {
    ProcessRun(state, {"/bin/cat", inputs->catalogue.string()});
}

// The search of the runs that look for names, alone: over the catalogue in blocks of
// the input reader's size, each search from the byte after the place the one before
// found, as the runs search again after the set they read there.
size_t SearchTheCatalogue(const CaselessSearch& search) {
    constexpr size_t ReaderBlockSize = 64 * 1024;
    const std::string_view text = inputs->catalogueText;
    size_t searches = 0;
    for (size_t at = 0; at < text.size(); ++searches) {
        const std::string_view block = text.substr(at, ReaderBlockSize);
        const size_t found = search.FindFirst(block);
        at += found < block.size() ? found + 1 : block.size();
    }
    return searches;
}

void SearchOfNamesAlone(benchmark::State& state, const std::vector<std::string>& names) {
    const CaselessSearch search = SearchOfNames(names);
    size_t searches = 0;
    for (auto _ : state) {
        searches += SearchTheCatalogue(search);
        benchmark::DoNotOptimize(searches);
    }
    state.counters["searches_per_run"] =
        benchmark::Counter(static_cast<double>(searches), benchmark::Counter::kAvgIterations);
}

void SelectedToFile(benchmark::State& state) {
    RunRig rig(inputs->catalogue);
    rig.SelectNames(inputs->selectedNames);
    for (auto _ : state)
        ExtractSelectedSatellites(rig.program);
    PollCounters(state, rig);
    state.counters["output_MB"] = rig.OutputMegabytes();
}

void OneMissingToFile(benchmark::State& state) {
    RunRig rig(inputs->catalogue);
    for (auto _ : state)
        ExtractOneSatellite(rig.program, MissingName);
    PollCounters(state, rig);
}

// "A" over the OMM catalogue of one format.
void AllOfOmmToFile(benchmark::State& state, const std::string& format) {
    RunRig rig(inputs->omm.at(format));
    for (auto _ : state) {
        RemoveUntimed(state, rig.drive.Current() / "OUT.TXT");
        ExtractAllSatellites(rig.program);
    }
    state.counters["output_MB"] = rig.OutputMegabytes();
}

// The OMM reader alone over the same catalogue, held in memory: every set read, no
// report made, the bytes handed over in blocks as a file's reads hand them.
void ReadOmmSets(benchmark::State& state, const std::string& format) {
    const std::string text = ReadFile(inputs->omm.at(format));
    const BulletinFormat kind = format == "xml"    ? BulletinFormat::OmmXml
                                : format == "json" ? BulletinFormat::OmmJson
                                : format == "csv"  ? BulletinFormat::OmmCsv
                                                   : BulletinFormat::OmmKvn;
    size_t sets = 0;
    for (auto _ : state) {
        size_t at = 0;
        OmmReader reader(
            kind,
            [&](char* buffer, size_t capacity) {
                const size_t count = std::min(capacity, text.size() - at);
                std::memcpy(buffer, text.data() + at, count);
                at += count;
                return count;
            },
            text.size());
        ElementSet set;
        for (sets = 0; reader.NextSet(set);)
            ++sets;
        benchmark::DoNotOptimize(set.CatalogNumber.data());
    }
    state.counters["sets"] = static_cast<double>(sets);
}

// A whole process writing its standard output to a new file, the one before
// removed untimed.
void ProcessToNewFile(benchmark::State& state, const std::vector<std::string>& arguments,
                      const fs::path& output, std::initializer_list<int> statuses = {0}) {
    for (auto _ : state) {
        RemoveUntimed(state, output);
        int status = RunProcessStatus(arguments, output.string());
        if (std::find(statuses.begin(), statuses.end(), status) == statuses.end())
            state.SkipWithError("the process failed");
    }
}

void ProcessToNull(benchmark::State& state, const std::vector<std::string>& arguments,
                   std::initializer_list<int> statuses = {0}) {
    for (auto _ : state) {
        int status = RunProcessStatus(arguments);
        if (std::find(statuses.begin(), statuses.end(), status) == statuses.end())
            state.SkipWithError("the process failed");
    }
}

fs::path Scratch(const char* name) {
    return inputs->scratch.Root() / name;
}

// The whole processes timed, by their arguments.
std::vector<std::string> CatArguments() {
    return {"/bin/cat", inputs->catalogue.string()};
}
std::vector<std::string> HeadOfZerosArguments() {
    return {"/usr/bin/head", "-c", std::to_string(inputs->reportBytes), "/dev/zero"};
}
std::vector<std::string> ReportArguments(std::initializer_list<std::string> more = {}) {
    std::vector<std::string> arguments = {ProgramPath, "--report", "--bulletin",
                                          inputs->catalogue.string()};
    arguments.insert(arguments.end(), more);
    return arguments;
}
std::vector<std::string> ReportOf24NamesArguments() {
    std::vector<std::string> arguments = ReportArguments();
    arguments.insert(arguments.end(), inputs->selectedNames.begin(), inputs->selectedNames.end());
    return arguments;
}
// grep -c finds no line and so exits with 1.
std::vector<std::string> GrepOfMissingNameArguments() {
    return {"/usr/bin/grep", "-c", "-F", MissingName, inputs->catalogue.string()};
}
// A name not found exits with 3.
constexpr int NotFoundStatus = 3;
constexpr int GrepFoundNoneStatus = 1;

void CatToNull(benchmark::State& state) {
    ProcessToNull(state, CatArguments());
}
void HeadOfZerosToNewFile(benchmark::State& state) {
    ProcessToNewFile(state, HeadOfZerosArguments(), Scratch("zeros.txt"));
}
void ReportToOutputFile(benchmark::State& state) {
    fs::path output = Scratch("report-output.txt");
    for (auto _ : state) {
        RemoveUntimed(state, output);
        if (RunProcessStatus(ReportArguments({"--output", output.string()})) != 0)
            state.SkipWithError("the process failed");
    }
}
void ReportToStandardOutput(benchmark::State& state) {
    ProcessToNewFile(state, ReportArguments(), Scratch("report-stdout.txt"));
}
void GrepOfMissingName(benchmark::State& state) {
    ProcessToNull(state, GrepOfMissingNameArguments(), {GrepFoundNoneStatus});
}
void ReportOfMissingName(benchmark::State& state) {
    ProcessToNull(state, ReportArguments({MissingName}), {NotFoundStatus});
}
void ReportOf24Names(benchmark::State& state) {
    ProcessToNull(state, ReportOf24NamesArguments());
}

// Each figure is the median of a few repetitions, so that a burst of other work on a
// shared machine moves it less.
constexpr double MinTime = 0.25;
constexpr int Repetitions = 5;

// Keeps each benchmark's real time in milliseconds as it is reported (the median of
// its repetitions).
class KeepingReporter : public benchmark::ConsoleReporter {
  public:
    KeepingReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred &&
                (run.run_type != Run::RT_Aggregate || run.aggregate_name == "median"))
                milliseconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) *
                    1e3;
    }
    std::optional<double> Time(const std::string& name) const {
        auto found = milliseconds.find(name);
        if (found == milliseconds.end())
            return std::nullopt;
        return found->second;
    }
    std::map<std::string, double> milliseconds;
};

// The size of the file "A" writes over the catalogue, for the floor's head -c.
void MeasureReportBytes() {
    RunRig rig(inputs->catalogue);
    ExtractAllSatellites(rig.program);
    std::error_code error;
    inputs->reportBytes = fs::file_size(rig.drive.Current() / "OUT.TXT", error);
}

void Register() {
    auto add = [](const char* name, void (*function)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(MinTime)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
    };
    add("A/catalogue_to_file", AllToFile);
    add("A/catalogue_over_the_last_file", AllOverTheLastFile);
    if (!inputs->activeCsv.empty())
        add("A/active_csv_to_file", AllOfTheCsvToFile);
    add("PlainSnprintfLoop/catalogue", PlainSnprintfLoop);
    add("Reports/laid_out_in_memory", ReportsLaidOut);
    add("Reports/bytes_copied", ReportBytesCopied);
    if (inputs->pythonReady) {
        add("PythonSgp4Parse/whole_process", PythonSgp4Parse);
        add("PythonSgp4Parse/empty_script", PythonEmptyScript);
        add("PythonSgp4Parse/import_only", PythonImportOnly);
    }
    add("Search/24_names",
        [](benchmark::State& state) { SearchOfNamesAlone(state, inputs->selectedNames); });
    add("Search/missing_name",
        [](benchmark::State& state) { SearchOfNamesAlone(state, {MissingName}); });
    add("S/24_names_to_file", SelectedToFile);
    add("O/missing_name", OneMissingToFile);
    add("Cat/whole_process", CatOfTheFile);
    add("Floor/cat_to_null", CatToNull);
    add("Floor/head_zeros_to_new_file", HeadOfZerosToNewFile);
    add("Report/all_to_output_file", ReportToOutputFile);
    add("Report/all_to_standard_output", ReportToStandardOutput);
    add("Grep/missing_name", GrepOfMissingName);
    add("Report/missing_name", ReportOfMissingName);
    add("Report/24_names", ReportOf24Names);
    for (const auto& [format, path] : inputs->omm) {
        benchmark::RegisterBenchmark(
            ("A/omm_" + format + "_to_file").c_str(),
            [format = format](benchmark::State& state) { AllOfOmmToFile(state, format); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(MinTime)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(
            ("Read/omm_" + format).c_str(),
            [format = format](benchmark::State& state) { ReadOmmSets(state, format); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(MinTime)
            ->Repetitions(Repetitions)
            ->ReportAggregatesOnly(true);
    }
}

// The peak resident growth of "A" over a bulletin, in MiB.
std::optional<double> PeakGrowthOfAll(const fs::path& bulletin) {
    std::optional<long> kilobytes = testing::PeakGrowthOfWork([&] {
        RunRig rig(bulletin);
        ExtractAllSatellites(rig.program);
    });
    if (!kilobytes)
        return std::nullopt;
    return static_cast<double>(*kilobytes) / 1024.0;
}

// How long after a key is pressed, partway through, a run over four catalogues
// ends; the longest of a few tries, in milliseconds.
template <typename Run>
double StopDelay(const std::vector<std::string>& names, Run run) {
    using Clock = std::chrono::steady_clock;
    double longest = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        RunRig rig(inputs->fourCatalogues);
        rig.SelectNames(names);
        Clock::time_point pressed{};
        std::thread presser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1 + attempt));
            pressed = Clock::now();
            rig.terminal.Press(' ');
        });
        run(rig.program);
        Clock::time_point ended = Clock::now();
        presser.join();
        if (ended < pressed)
            return -1;  // the run ended before the key: the bulletin is too short
        longest =
            std::max(longest, std::chrono::duration<double, std::milli>(ended - pressed).count());
    }
    return longest;
}

void PrintRatio(const char* what, std::optional<double> ratio, const char* goal, bool met) {
    if (!ratio) {
        std::printf("  %-58s  (not measured)\n", what);
        return;
    }
    std::printf("  %-58s %7.3f   goal %-8s %s\n", what, *ratio, goal, met ? "met" : "NOT MET");
}

// A ratio without a goal, kept to follow a change.
void PrintGauge(const char* what, std::optional<double> ratio) {
    if (!ratio) {
        std::printf("  %-58s  (not measured)\n", what);
        return;
    }
    std::printf("  %-58s %7.3f   (no goal)\n", what, *ratio);
}

std::optional<double> Over(std::optional<double> a, std::optional<double> b) {
    if (!a || !b || *b <= 0)
        return std::nullopt;
    return *a / *b;
}
std::optional<double> Plus(std::optional<double> a, std::optional<double> b) {
    if (!a || !b)
        return std::nullopt;
    return *a + *b;
}
std::optional<double> Minus(std::optional<double> a, std::optional<double> b) {
    if (!a || !b)
        return std::nullopt;
    return *a - *b;
}

void PrintLoad(const char* when) {
    std::ifstream file("/proc/loadavg");
    double one = 0, five = 0, fifteen = 0;
    if (file >> one >> five >> fifteen)
        std::printf("Machine load %s: %.2f %.2f %.2f (1, 5, 15 minutes) on %u cores\n", when, one,
                    five, fifteen, std::thread::hardware_concurrency());
}

// The figures against the floor of reading and writing the bytes, and the OMM
// formats against the two-line catalogue a set.
void PrintFloorGoals(const KeepingReporter& times) {
    auto atMost = [](std::optional<double> ratio, double goal) { return ratio && *ratio <= goal; };
    auto print = [&](const char* what, std::optional<double> ratio, double goal) {
        char text[16];
        std::snprintf(text, sizeof text, "<= %.2f", goal);
        PrintRatio(what, ratio, text, atMost(ratio, goal));
    };
    std::optional<double> floor =
        Plus(times.Time("Floor/cat_to_null"), times.Time("Floor/head_zeros_to_new_file"));
    std::optional<double> toFile = times.Time("Report/all_to_output_file");
    std::optional<double> grep = times.Time("Grep/missing_name");
    std::optional<double> missing = times.Time("Report/missing_name");
    std::printf(
        "\nAgainst the floor (--report runs as whole processes of the program, the menus'\n"
        "runs as their own code; the floor is cat of the catalogue to /dev/null plus head -c\n"
        "of as many bytes as A writes, %ju, from /dev/zero to a new file):\n",
        inputs->reportBytes);
    print("A to a new file (menus) / the floor", Over(times.Time("A/catalogue_to_file"), floor),
          1.15);
    print("--report --output to a new file / the floor", Over(toFile, floor), 1.15);
    print("--report to standard output (a new file) / --output",
          Over(times.Time("Report/all_to_standard_output"), toFile), 1.10);
    print("O of a missing name (menus) / grep -c -F", Over(times.Time("O/missing_name"), grep),
          1.5);
    print("--report of a missing name / grep -c -F", Over(missing, grep), 1.5);
    print("S with 24 names / O of a missing name (menus)",
          Over(times.Time("S/24_names_to_file"), times.Time("O/missing_name")), 1.2);
    print("--report with 24 names / one missing name", Over(times.Time("Report/24_names"), missing),
          1.2);
    PrintGauge("search alone, 24 names / one missing name",
               Over(times.Time("Search/24_names"), times.Time("Search/missing_name")));

    if (inputs->omm.empty())
        return;
    std::optional<double> twoLinePerSet = Over(times.Time("A/catalogue_to_file"), CatalogueSets);
    auto perSet = [&](const std::string& format) {
        return Over(
            Over(times.Time("A/omm_" + format + "_to_file"), static_cast<double>(OmmCatalogueSets)),
            twoLinePerSet);
    };
    std::printf(
        "\nThe OMM formats (%ld sets each, the same records), \"A\" a set against the\n"
        "two-line catalogue's \"A\" a set:\n",
        OmmCatalogueSets);
    print("A over OMM JSON / two-line, a set", perSet("json"), 1.6);
    print("A over OMM XML / two-line, a set", perSet("xml"), 2.5);
    auto today = [&](const char* what, std::optional<double> ratio, double goal) {
        if (goal > 0)
            print(what, ratio, goal);
        else
            PrintRatio(what, ratio, "today's", true);
    };
    today("A over OMM CSV / two-line, a set", perSet("csv"), TodayCsvPerSet);
    today("A over OMM KVN / two-line, a set", perSet("kvn"), TodayKvnPerSet);
    // What each format costs beyond the two-line run for as many sets, and its reader
    // alone (every set read, no report): the part a change to a reader moves.
    for (const char* format : {"csv", "kvn", "json", "xml"}) {
        std::optional<double> all = times.Time(std::string("A/omm_") + format + "_to_file");
        std::optional<double> read = times.Time(std::string("Read/omm_") + format);
        if (!all || !twoLinePerSet || !read)
            continue;
        const double beyond = *all - *times.Time("A/catalogue_to_file") *
                                         static_cast<double>(OmmCatalogueSets) / CatalogueSets;
        std::printf("  A over OMM %-4s beyond two-line, ms; its reader alone, ms %9.1f / %.1f\n",
                    format, beyond, *read);
    }

    std::optional<double> twoLineOne = PeakGrowthOfAll(inputs->catalogue);
    std::optional<double> twoLineFour = PeakGrowthOfAll(inputs->fourCatalogues);
    auto flat = [](const std::string& what, std::optional<double> one, std::optional<double> four) {
        if (one && four)
            std::printf("  %-58s %7.2f / %.2f MiB   goal flat %s\n", what.c_str(), *one, *four,
                        *four <= *one + 1.0 ? "met" : "NOT MET");
        else
            std::printf("  %-58s (not measured)\n", what.c_str());
    };
    flat("A peak memory growth, two-line, 1 / 4 catalogues", twoLineOne, twoLineFour);
    for (const char* format : {"csv", "kvn", "xml"})
        flat(std::string("A peak memory growth, OMM ") + format + ", 1 / 4 catalogues",
             PeakGrowthOfAll(inputs->omm.at(format)), PeakGrowthOfAll(inputs->fourOmm.at(format)));
    for (const auto* files : {&inputs->omm, &inputs->fourOmm}) {
        const fs::path& json = files->at("json");
        double size = static_cast<double>(fs::file_size(json)) / (1024.0 * 1024.0);
        std::optional<double> peak = PeakGrowthOfAll(json);
        char what[80];
        std::snprintf(what, sizeof what, "A peak memory growth, OMM JSON of %.1f MiB", size);
        if (peak)
            std::printf("  %-58s %7.2f MiB   goal <= %.1f %s\n", what, *peak, size + 16.0,
                        *peak <= size + 16.0 ? "met" : "NOT MET");
        else
            std::printf("  %-58s (not measured)\n", what);
    }
}

// The work the paired figures time, each a run as the benchmarks above time it.
void RemoveFile(const fs::path& file) {
    std::error_code error;
    fs::remove(file, error);
}

// A whole process; a status other than `status` is kept in `failed`.
TimedWork ProcessWork(std::vector<std::string> arguments, int status, bool& failed,
                      std::optional<fs::path> output = std::nullopt) {
    TimedWork work;
    if (output)
        work.prepare = [output] { RemoveFile(*output); };
    work.run = [arguments = std::move(arguments), status, output, &failed] {
        if (RunProcessStatus(arguments, output ? output->string() : "/dev/null") != status)
            failed = true;
    };
    return work;
}

// A run of the menus on a rig of its own, to a new file each time.
TimedWork MenusWork(RunRig& rig, std::function<void(Program&)> run, bool newFile) {
    TimedWork work;
    if (newFile)
        work.prepare = [&rig] { RemoveFile(rig.drive.Current() / "OUT.TXT"); };
    work.run = [&rig, run = std::move(run)] { run(rig.program); };
    return work;
}

// The same goals as above, each taken as a paired ratio: the numerator and its
// yardstick timed in the same rounds (see MeasurePairedRatio).
void PrintPairedGoals() {
    constexpr int Rounds = 15;
    constexpr double LeastMilliseconds = 20;
    bool failed = false;
    auto print = [&](const char* what, const TimedWork& measured, const TimedWork& yardstick,
                     double goal, double factor = 1) {
        failed = false;
        const PairedRatio ratio =
            MeasurePairedRatio(measured, yardstick, Rounds, LeastMilliseconds);
        if (failed || ratio.rounds == 0) {
            std::printf("  %-50s  (a process failed)\n", what);
            return;
        }
        const double median = ratio.median * factor;
        char range[32];
        std::snprintf(range, sizeof range, "%.2f-%.2f", ratio.lowQuarter * factor,
                      ratio.highQuarter * factor);
        if (goal > 0)
            std::printf("  %-50s %6.3f %-11s goal <= %.2f %s\n", what, median, range, goal,
                        median <= goal ? "met" : "NOT MET");
        else
            std::printf("  %-50s %6.3f %-11s (no goal)\n", what, median, range);
    };
    std::printf(
        "\nPaired (each the median of %d rounds that time the run and its yardstick back\n"
        "to back, either first in turn, each for %.0f ms or more; beside it the middle half\n"
        "of the rounds' ratios):\n",
        Rounds, LeastMilliseconds);

    const fs::path zeros = Scratch("zeros.txt");
    TimedWork floor;
    floor.prepare = [&] { RemoveFile(zeros); };
    floor.run = [&] {
        if (RunProcessStatus(CatArguments()) != 0 ||
            RunProcessStatus(HeadOfZerosArguments(), zeros.string()) != 0)
            failed = true;
    };
    RunRig all(inputs->catalogue);
    const TimedWork menusAll = MenusWork(
        all, [](Program& program) { ExtractAllSatellites(program); }, true);
    const fs::path output = Scratch("report-output.txt");
    TimedWork toFile = ProcessWork(ReportArguments({"--output", output.string()}), 0, failed);
    toFile.prepare = [&] { RemoveFile(output); };
    const TimedWork toStandardOutput =
        ProcessWork(ReportArguments(), 0, failed, Scratch("report-stdout.txt"));
    const TimedWork grep = ProcessWork(GrepOfMissingNameArguments(), GrepFoundNoneStatus, failed);
    RunRig one(inputs->catalogue);
    const TimedWork menusMissing = MenusWork(
        one, [](Program& program) { ExtractOneSatellite(program, MissingName); }, false);
    RunRig selected(inputs->catalogue);
    selected.SelectNames(inputs->selectedNames);
    const TimedWork menusSelected = MenusWork(
        selected, [](Program& program) { ExtractSelectedSatellites(program); }, false);
    const TimedWork missing = ProcessWork(ReportArguments({MissingName}), NotFoundStatus, failed);
    const TimedWork named = ProcessWork(ReportOf24NamesArguments(), 0, failed);
    const CaselessSearch searchOf24 = SearchOfNames(inputs->selectedNames);
    const CaselessSearch searchOfOne = SearchOfNames({MissingName});
    const TimedWork search24{{}, [&] { benchmark::DoNotOptimize(SearchTheCatalogue(searchOf24)); }};
    const TimedWork searchOne{{},
                              [&] { benchmark::DoNotOptimize(SearchTheCatalogue(searchOfOne)); }};

    print("A to a new file (menus) / the floor", menusAll, floor, 1.15);
    print("--report --output to a new file / the floor", toFile, floor, 1.15);
    print("--report to standard output (a new file) / --output", toStandardOutput, toFile, 1.10);
    print("O of a missing name (menus) / grep -c -F", menusMissing, grep, 1.5);
    print("--report of a missing name / grep -c -F", missing, grep, 1.5);
    print("S with 24 names / O of a missing name (menus)", menusSelected, menusMissing, 1.2);
    print("--report with 24 names / one missing name", named, missing, 1.2);
    print("search alone, 24 names / one missing name", search24, searchOne, 0);

    if (inputs->omm.empty())
        return;
    // A set against a set: the OMM catalogue has fewer sets than the two-line one.
    const double perSet = CatalogueSets / static_cast<double>(OmmCatalogueSets);
    for (auto [format, goal] :
         {std::pair{"json", 1.6}, std::pair{"xml", 2.5}, std::pair{"csv", TodayCsvPerSet},
          std::pair{"kvn", TodayKvnPerSet}}) {
        RunRig omm(inputs->omm.at(format));
        const TimedWork ommAll = MenusWork(
            omm, [](Program& program) { ExtractAllSatellites(program); }, true);
        const std::string what = std::string("A over OMM ") + format + " / two-line, a set";
        print(what.c_str(), ommAll, menusAll, goal, perSet);
    }
}

void PrintGoals(const KeepingReporter& times) {
    std::optional<double> all = times.Time("A/catalogue_to_file");
    std::optional<double> python = times.Time("PythonSgp4Parse/whole_process");
    std::optional<double> parseOnly = Minus(python, times.Time("PythonSgp4Parse/empty_script"));
    std::optional<double> parseAfterImport =
        Minus(python, times.Time("PythonSgp4Parse/import_only"));
    std::optional<double> selected = times.Time("S/24_names_to_file");
    std::optional<double> missing = times.Time("O/missing_name");
    std::optional<double> cat = times.Time("Cat/whole_process");
    std::printf(
        "\nGoals (wall-clock times; python3 and cat run as whole processes, python3's\n"
        "start-up, measured with an empty script or with only the import, taken off; A and\n"
        "the snprintf loop write a new file each time):\n");
    auto atMost = [](std::optional<double> ratio, double goal) { return ratio && *ratio <= goal; };
    std::optional<double> r = Over(all, parseOnly);
    PrintRatio("A / python3-sgp4 parse (process - empty-script start-up)", r, "<= 0.10",
               atMost(r, 0.10));
    r = Over(all, parseAfterImport);
    PrintRatio("A / python3-sgp4 parse (process - start-up with import)", r, "<= 0.10",
               atMost(r, 0.10));
    r = Over(times.Time("A/catalogue_over_the_last_file"), parseOnly);
    PrintRatio("A over the last run's file / python3-sgp4 parse (empty)", r, "<= 0.10",
               atMost(r, 0.10));
    std::optional<double> csv = times.Time("A/active_csv_to_file");
    r = Over(Over(csv, ActiveCsvSets), Over(all, CatalogueSets));
    PrintRatio("A over the OMM CSV / A over the catalogue, a set each", r, "<= 1.5",
               atMost(r, 1.5));
    r = Over(all, times.Time("PlainSnprintfLoop/catalogue"));
    PrintRatio("A / plain snprintf loop", r, "< 1", atMost(r, 1.0));
    r = Over(times.Time("Reports/laid_out_in_memory"), times.Time("Reports/bytes_copied"));
    PrintGauge("reports laid out in memory / copying their bytes", r);
    r = Over(selected, missing);
    PrintRatio("S with 24 names / O of a missing name", r, "<= 1.5", atMost(r, 1.5));
    r = Over(missing, cat);
    PrintRatio("O of a missing name / cat of the file (whole process)", r, "<= 3", atMost(r, 3.0));

    std::optional<double> one = PeakGrowthOfAll(inputs->catalogue);
    std::optional<double> four = PeakGrowthOfAll(inputs->fourCatalogues);
    if (one && four)
        std::printf("  %-58s %7.2f / %.2f MiB   goal flat %s\n",
                    "A peak memory growth, 1 catalogue / 4 catalogues", *one, *four,
                    *four <= *one + 1.0 ? "met" : "NOT MET");
    else
        std::printf("  A peak memory growth: not measured (no fresh peak on this system)\n");

    double allStop = StopDelay({}, [](Program& program) { ExtractAllSatellites(program); });
    // Names that no set has pass over the blocks whose name lines hold none of them, and
    // four catalogues are passed over before the key comes; a text that stands in every
    // set's line 1 ("U ", the classification) and names none keeps "S" looking at each.
    std::vector<std::string> unnamedTexts(MaxSelected, EveryLineOneText);
    double selectedStop =
        StopDelay(unnamedTexts, [](Program& program) { ExtractSelectedSatellites(program); });
    for (auto [what, delay] : {std::pair{"A: key to end of run, longest of 5 (ms)", allStop},
                               std::pair{"S: key to end of run, longest of 5 (ms)", selectedStop}})
        PrintRatio(what, delay, "<= 20", delay >= 0 && delay <= 20);

    PrintFloorGoals(times);
    PrintPairedGoals();
}

}  // namespace
}  // namespace velmo::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!velmo::bench::PrepareInputs())
        return 0;
    velmo::bench::MeasureReportBytes();
    velmo::bench::Register();
    velmo::bench::KeepingReporter reporter;
    velmo::bench::PrintLoad("before");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    velmo::bench::PrintGoals(reporter);
    velmo::bench::PrintLoad("after");
    benchmark::Shutdown();
    return 0;
}
