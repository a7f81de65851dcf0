// The OMM readers on real public files: every set an OMM file shares with the
// two-line file of the same group and day is field-equal to it, and the CSV, JSON
// and XML forms of one list give the same sets.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "elements/omm_reader.h"
#include "support/bulletins.h"
#include "support/omm_sources.h"

namespace velmo {
namespace {

using testing::AllSets;
using testing::FileBytes;
using testing::SetDifferences;
using testing::SharedBulletinPath;

// Gives at most the first 4096 bytes, fewer for a shorter file, and an empty string when the file
// cannot be opened.
std::string StartOf(const std::filesystem::path& path) {
    std::string start(4096, '\0');
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // The read runs before the resize it feeds, so the buffer still has its full 4096 bytes while
    // fread fills it and is then cut to the count read.
    start.resize(file != nullptr ? std::fread(start.data(), 1, start.size(), file) : 0);
    if (file != nullptr)
        std::fclose(file);
    return start;
}

// The format comes from the file's first bytes and not from its extension; the bytes for the sets
// are then asked for separately, from the path.
std::vector<ElementSet> SetsOfFile(const std::filesystem::path& path) {
    return AllSets(DetectBulletinFormat(StartOf(path)), FileBytes(path));
}

TEST(SharedBulletinFormatTest, EveryFileIsToldByItsContent) {
    const std::pair<const char*, BulletinFormat> files[] = {
        {"amsat-bulletin-2018.txt", BulletinFormat::TwoLine},
        {"catalog-spacetrack-3le-2022.txt", BulletinFormat::TwoLine},
        {"celestrak-active-2022.txt", BulletinFormat::TwoLine},
        {"celestrak-stations-2026-crlf.txt", BulletinFormat::TwoLine},
        {"celestrak-visual-2013.txt", BulletinFormat::TwoLine},
        {"celestrak-visual-2016-crlf.txt", BulletinFormat::TwoLine},
        {"malformed-handedited-2020.txt", BulletinFormat::TwoLine},
        {"old-1999-catalog-crlf.tle", BulletinFormat::TwoLine},
        {"twoline-nonames-2021.txt", BulletinFormat::TwoLine},
        {"omm/orbcomm-2026-251.tle", BulletinFormat::TwoLine},
        {"omm/iridium-2025-036.xml", BulletinFormat::OmmXml},
        {"omm/celestrak-last30-2025-05-08.json", BulletinFormat::OmmJson},
        {"omm/celestrak-last30-2025-05-08.csv", BulletinFormat::OmmCsv},
        {"omm/celestrak-active-2026-07-10.csv", BulletinFormat::OmmCsv},
    };
    // Absent files are passed over one by one, so the test is skipped only when none is there;
    // with some present, those alone are checked.
    size_t found = 0;
    for (const auto& [name, format] : files) {
        auto path = SharedBulletinPath(name);
        if (!path)
            continue;
        ++found;
        EXPECT_EQ(DetectBulletinFormat(StartOf(*path)), format) << name;
    }
    if (found == 0)
        GTEST_SKIP() << "shared bulletins not present";
}

struct PairCase {
    const char* twoLine;
    const char* omm;
    // The number of sets expected in each of the two files, not their sum.
    size_t sets;
};

class MatchedFilesTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(MatchedFilesTest, EverySetEqualsItsTwoLineForm) {
    auto twoLinePath = SharedBulletinPath(std::string("omm/") + GetParam().twoLine);
    auto ommPath = SharedBulletinPath(std::string("omm/") + GetParam().omm);
    if (!twoLinePath || !ommPath)
        GTEST_SKIP() << "shared bulletins not present";
    // Both formats are settled first, so that a wrongly detected file stops here and not as a
    // puzzling mismatch of sets.
    ASSERT_EQ(DetectBulletinFormat(StartOf(*ommPath)), BulletinFormat::OmmXml);
    ASSERT_EQ(DetectBulletinFormat(StartOf(*twoLinePath)), BulletinFormat::TwoLine);

    // Keyed by number and epoch day together, so sets of one satellite at different epochs stay
    // apart. emplace keeps the first of two equal keys, which leaves the map short and fails the
    // count below.
    std::map<std::pair<std::string, std::string>, ElementSet> twoLine;
    for (const ElementSet& set : testing::TwoLineSets(*twoLinePath))
        twoLine.emplace(std::make_pair(set.CatalogNumber, set.EpochDay), set);
    std::vector<ElementSet> omm = SetsOfFile(*ommPath);
    ASSERT_EQ(twoLine.size(), GetParam().sets);
    ASSERT_EQ(omm.size(), GetParam().sets);
    for (const ElementSet& set : omm) {
        // Looking sets up by key means the two files need not list them in the same order.
        auto match = twoLine.find({set.CatalogNumber, set.EpochDay});
        // This has to be an ASSERT: the next line dereferences match, which must not be the end
        // iterator.
        ASSERT_NE(match, twoLine.end()) << set.CatalogNumber << " " << set.EpochDay;
        // The differences come as text, empty for equal sets, so a failure prints what differs.
        EXPECT_EQ(SetDifferences(set, match->second), "") << set.CatalogNumber;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, MatchedFilesTest,
    ::testing::Values(PairCase{"orbcomm-2026-251.tle", "orbcomm-2026-251.xml", 14},
                      PairCase{"iridium-2025-036.tle", "iridium-2025-036.xml", 30}));

// Unlike the matched pairs, the forms are compared by position, so the order of the sets must
// agree too. One absent form skips the whole test.
TEST(SameListTest, CsvJsonAndXmlGiveTheSameSets) {
    std::vector<std::vector<ElementSet>> forms;
    for (const char* name : {"celestrak-last30-2025-05-08.csv", "celestrak-last30-2025-05-08.json",
                             "celestrak-last30-2025-05-08.xml"}) {
        auto path = SharedBulletinPath(std::string("omm/") + name);
        if (!path)
            GTEST_SKIP() << "shared bulletins not present";
        forms.push_back(SetsOfFile(*path));
        // Stopping on a wrong count keeps the indexing below in range, since each form then holds
        // 261 sets.
        ASSERT_EQ(forms.back().size(), 261u) << name;
    }
    // Form 0, the CSV, is the yardstick for JSON (1) and XML (2).
    for (size_t form = 1; form < forms.size(); ++form) {
        for (size_t i = 0; i < forms[0].size(); ++i)
            EXPECT_EQ(SetDifferences(forms[form][i], forms[0][i]), "")
                << "form " << form << ", set " << i;
    }
}

// Reading the 2026 active list gives every set; the time a set is printed for the
// record (the benchmark of the runs measures the program as a whole).
TEST(ActiveListTest, ReadsEverySetOfTheCsv) {
    auto path = SharedBulletinPath("omm/celestrak-active-2026-07-10.csv");
    if (!path)
        GTEST_SKIP() << "shared bulletins not present";
    // The measured span takes in detecting the format and fetching the bytes as well as parsing,
    // since SetsOfFile does it all. The time is printed but not checked.
    auto start = std::chrono::steady_clock::now();
    std::vector<ElementSet> sets = SetsOfFile(*path);
    std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_EQ(sets.size(), 15985u);
    EXPECT_EQ(sets.front().SatelliteName, "CALSPHERE 1");
    EXPECT_EQ(sets.front().CatalogNumber, "00900");
    EXPECT_EQ(sets.front().EpochDay, "191.1555599");
    // The texts keep their two-line columns, leading blank included: " 40394-3" stands for
    // 0.40394e-3, or 0.00040394, and the revolution number below is padded to five places.
    EXPECT_EQ(sets.front().BstarTerm, " 40394-3");
    EXPECT_EQ(sets.front().RevolutionNumber, " 7458");
    std::printf("%zu sets in %.0f us, %.2f us a set\n", sets.size(), elapsed.count(),
                elapsed.count() / static_cast<double>(sets.size()));
}

}  // namespace
}  // namespace velmo
