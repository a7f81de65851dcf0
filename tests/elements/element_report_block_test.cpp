#include "elements/element_report_block.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/channel_table.h"
#include "elements/bulletin_sets.h"
#include "elements/element_lines.h"
#include "elements/element_report.h"
#include "platform/failure.h"
#include "support/bulletins.h"
#include "support/program_rig.h"
#include "support/sample_set.h"

namespace velmo {
namespace {

namespace fs = std::filesystem;

// Every report of a bulletin written twice, on channel 2 laid out in whole lines
// and on channel 3 item by item, through the same reading the all-satellites run
// does. Stops at the first failure, which both must meet at the same place.
struct TwoWayRun {
    explicit TwoWayRun(const fs::path& bulletin) {
        fs::copy_file(bulletin, rig.drive.Current() / "BULLETIN.TXT");
        ChannelTable& channels = rig.program.channels;
        channels.OpenInputChannel("BULLETIN.TXT", 1);
        channels.OpenOutputChannel("BLOCK.TXT", 2);
        channels.OpenOutputChannel("ITEMS.TXT", 3);
        BulletinSets bulletinSets(channels, 1, rig.ends);
        try {
            while (const ElementSet* found = bulletinSets.Next()) {
                const ElementSet& set = *found;
                ++sets;
                blockFailure = Written(
                    [&] { WriteElementReport(channels, 2, set, EarthConstants, rig.clock); });
                itemsFailure = Written([&] {
                    WriteElementReportByItems(channels, 3, set, EarthConstants, rig.clock);
                });
                if (!blockFailure.empty() || !itemsFailure.empty())
                    break;
            }
        } catch (const Failure&) {
            // A bulletin that cannot be read to its end ends the comparison there.
        }
        channels.CloseAllChannels();
    }
    template <typename Write>
    static std::string Written(Write write) {
        try {
            write();
        } catch (const Failure& failure) {
            return failure.what();
        }
        return "";
    }
    std::string Block() const { return rig.ReadCurrentFile("BLOCK.TXT"); }
    std::string Items() const { return rig.ReadCurrentFile("ITEMS.TXT"); }

    testing::ProgramRig rig;
    int sets = 0;
    std::string blockFailure;
    std::string itemsFailure;
};

TEST(ElementReportBlockTest, EveryReportOfEverySharedBulletinIsByteForByteTheItemWritersOne) {
    std::optional<fs::path> catalogue =
        testing::SharedBulletinPath("catalog-spacetrack-3le-2022.txt");
    if (!catalogue)
        GTEST_SKIP() << "the shared bulletins are not here";
    int files = 0;
    int sets = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(catalogue->parent_path())) {
        if (!entry.is_regular_file() || entry.path().filename() == "SOURCES.md")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        TwoWayRun run(entry.path());
        EXPECT_EQ(run.blockFailure, run.itemsFailure);
        std::string block = run.Block();
        EXPECT_TRUE(block == run.Items()) << "the two writers differ";
        sets += run.sets;
        ++files;
    }
    EXPECT_GE(files, 5);
    EXPECT_GT(sets, 24132);
}

TEST(ElementReportBlockTest, FailingReportStopsAtTheSamePlaceAsTheItemWriter) {
    testing::TempDrive scratch;
    std::string broken = testing::SampleSetLines("BROKEN", "00002");
    broken.replace(broken.find("14.12345678"), 11, "-1.00000000");
    fs::path bulletin =
        scratch.WriteFile("BROKEN.TXT", testing::SampleSetLines("ALPHA", "00001") + broken);
    TwoWayRun run(bulletin);
    EXPECT_EQ(run.sets, 2);
    EXPECT_EQ(run.blockFailure, "Illegal function call");
    EXPECT_EQ(run.itemsFailure, run.blockFailure);
    EXPECT_EQ(run.Block(), run.Items());
}

// Row 1 of a report for a name of a given length.
std::string FirstRow(const std::string& name) {
    ElementSet set;
    CutLineOne(testing::SampleLineOne, set);
    CutLineTwo(testing::SampleLineTwo, set);
    set.SatelliteName = name;
    testing::FixedClock clock;
    std::string text;
    AppendElementReport(text, set, EarthConstants, clock);
    return text.substr(0, text.find("\r\n"));
}

TEST(ElementReportBlockTest, LongNamesPushLaunchYearRightByTheirExtraColumns) {
    struct Case {
        size_t nameLength;
        size_t labelColumn;  // 1-based
    };
    for (Case c : {Case{11, 40}, Case{14, 40}, Case{15, 41}, Case{24, 50}}) {
        SCOPED_TRACE(c.nameLength);
        std::string name(c.nameLength, 'N');
        std::string row = FirstRow(name);
        EXPECT_EQ(row.substr(24, c.nameLength), name);
        EXPECT_EQ(row.find("Launch Year:"), c.labelColumn - 1);
        EXPECT_EQ(row.find("84"), c.labelColumn + 20 - 1);
        EXPECT_EQ(row.size(), c.labelColumn + 21);
    }
    EXPECT_EQ(LaunchYearColumn(14), 40);
    EXPECT_EQ(LaunchYearColumn(15), 41);
}

}  // namespace
}  // namespace velmo
