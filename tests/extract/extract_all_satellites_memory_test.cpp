// The all-satellites run holds neither the bulletin nor the reports in memory: its
// peak memory does not grow with the size of the bulletin.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "extract/extract_all_satellites.h"
#include "platform/lp_printer.h"
#include "support/peak_memory.h"
#include "support/run_fixture.h"
#include "support/sample_set.h"

namespace velmo {
namespace {

using testing::PeakGrowthOfWork;
using testing::ProgramRig;

std::string SetName(int number) {
    char name[24];
    std::snprintf(name, sizeof name, "SAT%06d", number);
    return name;
}

// Writes a bulletin of `sets` sets a set at a time, so that making it takes no
// memory of its own; answers its size in bytes.
uintmax_t WriteBulletin(const std::filesystem::path& path, int sets) {
    std::ofstream out(path, std::ios::binary);
    for (int number = 1; number <= sets; ++number)
        out << testing::SampleSetLines(SetName(number));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write the bulletin");
    return std::filesystem::file_size(path);
}

// The "A" run over a generated bulletin to a file, checked by its last report. The
// Enter for the closing pause reaches only that pause, not the stop-key polls.
void ExtractAllOf(int sets) {
    ProgramRig rig;
    WriteBulletin(rig.drive.Current() / "BULLETIN.TXT", sets);
    rig.program.settings.Destination = "OUT.TXT";
    rig.terminal.Answer("", testing::Seen::ByWaitsOnly);
    ExtractAllSatellites(rig.program);
    const std::filesystem::path output = rig.drive.Current() / "OUT.TXT";
    std::ifstream in(output, std::ios::binary);
    const std::string lastName = "Satellite Name:         " + SetName(sets);
    std::string line;
    bool lastFound = false;
    in.seekg(-4096, std::ios::end);
    while (std::getline(in, line))
        lastFound = lastFound || line.starts_with(lastName);
    if (!lastFound || rig.terminal.KeysLeft() != 0)
        throw std::runtime_error("the run did not write every set");
}

// The same run to "LPT1:" through the real spooler client (the stand-in `lp`, which
// reads the job and throws it away): the job is gathered on disk, not in memory.
void ExtractAllToThePrinterOf(int sets) {
    const std::string path = std::string(VELMO_SOURCE_DIR) + "/tests/e2e/bin:" +
                             (std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    setenv("PATH", path.c_str(), 1);
    unsetenv("VELMO_LP_LOG");
    ProgramRig rig;
    LpPrinter printer{rig.ends};
    Program program(Host{rig.terminal, rig.clock, printer, rig.processes, rig.drive.Files(),
                         rig.names, rig.http, rig.ends});
    rig.terminal.Watch(program.console.screen);
    WriteBulletin(rig.drive.Current() / "BULLETIN.TXT", sets);
    program.settings.Destination = "LPT1:";
    rig.terminal.Answer("", testing::Seen::ByWaitsOnly);
    ExtractAllSatellites(program);
    if (rig.terminal.KeysLeft() != 0 ||
        program.console.screen.RowText(program.console.screen.CursorRow())
                .find("<Enter> to continue:") == std::string::npos)
        throw std::runtime_error("the run did not end with its pause");
}

// "A" to a file and to the printer (the job gathered on disk): the peak stays flat.
struct Destination {
    const char* name;
    void (*run)(int sets);
};

class PeakMemoryTest : public ::testing::TestWithParam<Destination> {};

TEST_P(PeakMemoryTest, StaysFlatFromTenThousandToAHundredThousandSets) {
    if (testing::MemoryIsSanitized)
        GTEST_SKIP() << "resident memory under AddressSanitizer counts its quarantine";
    constexpr int SmallSets = 10'000;
    constexpr int LargeSets = 100'000;
    void (*run)(int) = GetParam().run;
    std::optional<long> small = PeakGrowthOfWork([&] { run(SmallSets); });
    std::optional<long> large = PeakGrowthOfWork([&] { run(LargeSets); });
    ASSERT_TRUE(small && large) << "a run failed, or the peak could not be measured";
    // Holding the bulletin whole would add its growth (about 19 MB); the reports
    // written are several times more. Half the bulletin's growth is a generous bound.
    const long bulletinGrowthKb = static_cast<long>(testing::SampleSetLines(SetName(1)).size()) *
                                  (LargeSets - SmallSets) / 1024;
    EXPECT_LT(*large - *small, bulletinGrowthKb / 2)
        << "peak rose " << *small << " KB for " << SmallSets << " sets, " << *large << " KB for "
        << LargeSets;
}

INSTANTIATE_TEST_SUITE_P(ExtractAllSatellitesMemory, PeakMemoryTest,
                         ::testing::Values(Destination{"File", ExtractAllOf},
                                           Destination{"Printer", ExtractAllToThePrinterOf}),
                         [](const ::testing::TestParamInfo<Destination>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace velmo
