// Throughput and memory of the extraction runs on a generated bulletin of the size
// of a full catalogue, driven headlessly through the real run code.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/program.h"
#include "extract/extract_all_satellites.h"
#include "extract/extract_one_satellite.h"
#include "extract/extract_selected_satellites.h"
#include "support/program_rig.h"
#include "support/stand_ins.h"
#include "support/temp_drive.h"

namespace velmo {
namespace {

// A terminal nobody types on: polls find no key and every pause is answered with
// Enter at once.
class IdleTerminal : public Terminal {
  public:
    void Present(const ScreenImage&) override {}
    std::optional<Key> ReadKey(int timeoutMs) override {
        if (timeoutMs == 0)
            return std::nullopt;
        return CharacterKey(KeyCode::Enter);
    }
    void DiscardWaitingKeys() override {}
};

// The name line of set i, padded to 24 characters as current bulletins write it.
std::string SetName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "SAT %06d", i);
    std::string line = name;
    line.resize(24, ' ');
    return line;
}

// Writes a bulletin of `sets` plausible sets, with LF line ends, a line at a time.
void WriteBulletin(const std::filesystem::path& path, int sets) {
    std::ofstream out(path, std::ios::binary);
    char line[80];
    for (int i = 0; i < sets; ++i) {
        int catalog = 10000 + i % 90000;
        double meanMotion = 1.0 + (i % 1500) / 100.0;
        out << SetName(i) << '\n';
        std::snprintf(line, sizeof line,
                      "1 %05dU 98067A   22%03d.%08d  .00012345  00000-0  22345-3 0  999%d", catalog,
                      1 + i % 365, (i * 7919) % 100000000, i % 10);
        out << line << '\n';
        std::snprintf(line, sizeof line, "2 %05d %8.4f %8.4f %07d %8.4f %8.4f %11.8f%05d%d",
                      catalog, (i % 1800) / 10.0, (i % 3600) / 10.0, (i * 37) % 1000000,
                      (i % 3600) / 10.0, ((i * 3) % 3600) / 10.0, meanMotion, i % 100000, i % 10);
        out << line << '\n';
    }
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// A program on stand-in services with a generated bulletin and a file destination.
struct BenchRig {
    explicit BenchRig(int setCount) : sets(setCount) {
        WriteBulletin(drive.Current() / "BULLETIN.TXT", sets);
        program.settings.Destination = "OUT.TXT";
    }
    int sets;
    testing::TempDrive drive;
    IdleTerminal terminal;
    testing::FixedClock clock{"12-20-2022"};
    testing::CapturingPrinter printer;
    testing::RecordingProcessRunner processes;
    DosNames names{drive.Names()};
    Program program{Host{terminal, clock, printer, processes, names}};
};

// Sets per second of bulletin read, and the memory the process ever held.
void Report(benchmark::State& state, const BenchRig& rig, double peakBefore) {
    state.SetItemsProcessed(state.iterations() * rig.sets);
    std::error_code error;
    state.counters["bulletin_MB"] =
        std::filesystem::file_size(rig.drive.Current() / "BULLETIN.TXT", error) / 1e6;
    state.counters["output_MB"] =
        std::filesystem::file_size(rig.drive.Current() / "OUT.TXT", error) / 1e6;
    state.counters["peak_rss_MB"] = PeakMegabytes();
    state.counters["rss_growth_MB"] = PeakMegabytes() - peakBefore;
}

void ExtractAllToFile(benchmark::State& state) {
    BenchRig rig(static_cast<int>(state.range(0)));
    double peakBefore = PeakMegabytes();
    for (auto _ : state)
        ExtractAllSatellites(rig.program);
    Report(state, rig, peakBefore);
}

void ExtractSelectedToFile(benchmark::State& state) {
    BenchRig rig(static_cast<int>(state.range(0)));
    // 24 names spread over the bulletin, the last in its last set, so it is read whole.
    SelectedNames& names = rig.program.settings.Names;
    names.count = MaxSelected;
    for (int slot = 1; slot <= MaxSelected; ++slot) {
        std::string name = SetName(rig.sets * slot / MaxSelected - 1);
        names.Slot(slot) = name.substr(0, name.find_last_not_of(' ') + 1);
    }
    double peakBefore = PeakMegabytes();
    for (auto _ : state)
        ExtractSelectedSatellites(rig.program);
    Report(state, rig, peakBefore);
}

void ExtractOneToFile(benchmark::State& state) {
    BenchRig rig(static_cast<int>(state.range(0)));
    std::string last = SetName(rig.sets - 1);
    last.erase(last.find_last_not_of(' ') + 1);
    double peakBefore = PeakMegabytes();
    for (auto _ : state)
        ExtractOneSatellite(rig.program, last);
    Report(state, rig, peakBefore);
}

// The smaller bulletin runs first, so a growth of memory with size would show in
// the larger one's figures.
BENCHMARK(ExtractAllToFile)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(ExtractSelectedToFile)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(ExtractOneToFile)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmo

BENCHMARK_MAIN();
