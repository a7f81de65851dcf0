// The one-satellite and selected-satellites runs on the shared real bulletins: sets
// anywhere in a file, under header text or without name lines, are reached by their
// catalog numbers and their names.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/bulletins.h"
#include "support/run_fixture.h"

namespace velmo {
namespace {

using testing::TrimmedRow;

// A set of the file as a plain reading sees it (the hand-edited file, whose
// catalog columns differ between its lines, is left to the tests of odd bulletins): a line
// beginning "1 " directly followed by one beginning "2 " with the same catalog columns, which hold
// a digit (the key template of AMSAT bulletins holds letters there).
struct PlainSet {
    std::string name;  // the line before, trailing blanks and a leading "0 " dropped
    std::string catalog;
};

std::vector<PlainSet> PlainSets(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        if (line.ends_with('\r'))
            line.pop_back();
        lines.push_back(line);
    }
    std::vector<PlainSet> sets;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& one = lines[i];
        const std::string& two = lines[i + 1];
        if (!one.starts_with("1 ") || !two.starts_with("2 ") || one.size() < 7 || two.size() < 7 ||
            one.substr(2, 5) != two.substr(2, 5) ||
            one.substr(2, 5).find_first_of("0123456789") == std::string::npos)
            continue;
        std::string name = i > 0 && !lines[i - 1].starts_with("2 ") ? lines[i - 1] : "";
        if (name.starts_with("0 "))
            name.erase(0, 2);
        name.erase(name.find_last_not_of(' ') + 1);
        sets.push_back({name, one.substr(2, 5)});
        ++i;
    }
    return sets;
}

struct SharedFile {
    const char* file;
    size_t sets;
};

void PrintTo(const SharedFile& file, std::ostream* out) {
    *out << file.file;
}

class SharedBulletinRunsTest : public testing::RunTest,
                               public ::testing::WithParamInterface<SharedFile> {
  protected:
    // Links the shared bulletin as BULLETIN.TXT and answers its sets; false when
    // the shared folder is absent.
    bool Link() {
        std::optional<std::filesystem::path> path = testing::SharedBulletinPath(GetParam().file);
        if (!path)
            return false;
        std::filesystem::create_symlink(*path, rig.drive.Current() / "BULLETIN.TXT");
        SetDestination("OUT.TXT");
        sets = PlainSets(testing::ReadHostFile(*path));
        return true;
    }
    // Row 2 of every report in the output, from its catalog number on.
    std::vector<std::string> ReportedCatalogs() {
        std::vector<std::string> catalogs;
        std::string output = Output();
        for (size_t at = output.find("\r\nCatalog Number:"); at != std::string::npos;
             at = output.find("\r\nCatalog Number:", at + 1))
            catalogs.push_back(output.substr(at + 26, 5));
        return catalogs;
    }
    std::vector<PlainSet> sets;
};

TEST_P(SharedBulletinRunsTest, OneSatelliteFindsTheLastSetByItsCatalogNumber) {
    if (!Link())
        GTEST_SKIP() << "no shared bulletins";
    ASSERT_EQ(sets.size(), GetParam().sets);
    std::string number = sets.back().catalog;
    number.erase(0, number.find_first_not_of(' '));
    RunMenu({"o", number, ""});
    EXPECT_EQ(ReportedCatalogs(), std::vector<std::string>{sets.back().catalog});
    EXPECT_EQ(TrimmedRow(Wait(2), 24), number + " data written to OUT.TXT");
}

TEST_P(SharedBulletinRunsTest, SelectedSatellitesFindSetsSpreadOverTheFileInBulletinOrder) {
    if (!Link())
        GTEST_SKIP() << "no shared bulletins";
    ASSERT_EQ(sets.size(), GetParam().sets);
    // Up to 24 sets from first to last, selected in reverse order.
    std::vector<std::string> expected;
    size_t step = std::max<size_t>(1, sets.size() / 23);
    for (size_t i = 0; i < sets.size() && expected.size() < 23; i += step)
        expected.push_back(sets[i].catalog);
    if (expected.back() != sets.back().catalog)
        expected.push_back(sets.back().catalog);
    std::vector<std::string> names(expected.rbegin(), expected.rend());
    int slot = 0;
    for (const std::string& name : names)
        rig.program.settings.Names.Slot(++slot) = name.substr(name.find_first_not_of(' '));
    rig.program.settings.Names.count = static_cast<int16_t>(slot);
    RunMenu({"s", ""});
    EXPECT_EQ(ReportedCatalogs(), expected);
    EXPECT_EQ(TrimmedRow(Wait(1), 23),
              " " + std::to_string(expected.size()) + "  satellite data sets written to OUT.TXT");
}

TEST_P(SharedBulletinRunsTest, OneSatelliteFindsTheFirstSetOfTheLastSetsName) {
    if (!Link())
        GTEST_SKIP() << "no shared bulletins";
    const std::string name = sets.back().name;
    if (name.empty())
        GTEST_SKIP() << "the file has no name lines";
    size_t first = 0;
    while (sets[first].name.substr(0, 24) != name.substr(0, 24))
        ++first;
    RunMenu({"o", name, ""});
    EXPECT_EQ(ReportedCatalogs(), std::vector<std::string>{sets[first].catalog});
    EXPECT_NE(Output().find("\r\nSatellite Name:         " + name.substr(0, 24)),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Bulletins, SharedBulletinRunsTest,
                         ::testing::Values(SharedFile{"amsat-bulletin-2018.txt", 174},
                                           SharedFile{"twoline-nonames-2021.txt", 1096},
                                           SharedFile{"celestrak-active-2022.txt", 6789},
                                           SharedFile{"celestrak-visual-2016-crlf.txt", 144},
                                           SharedFile{"celestrak-visual-2013.txt", 145},
                                           SharedFile{"celestrak-stations-2026-crlf.txt", 25},
                                           SharedFile{"catalog-spacetrack-3le-2022.txt", 24132},
                                           SharedFile{"old-1999-catalog-crlf.tle", 8087}),
                         [](const ::testing::TestParamInfo<SharedFile>& param) {
                             std::string name = param.param.file;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

}  // namespace
}  // namespace velmo
