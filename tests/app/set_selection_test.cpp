#include "app/set_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_fixture.h"

namespace velmo {
namespace {

ElementSet Set(std::string name, std::string number) {
    ElementSet set;
    set.SatelliteName = std::move(name);
    set.CatalogNumber = std::move(number);
    return set;
}

// A stations bulletin in brief, in its order.
const std::vector<ElementSet> Stations = {
    Set("ISS (ZARYA)", "25544"), Set("CSS (TIANHE)", "48274"), Set("ISS (NAUKA)", "49044"),
    Set("ISS DEB", "47853"),     Set("NOAA 15", "25338"),      Set("NOAA 19", "33591"),
    Set("MISSION X", "00099"),   Set("ISS (ZARYA)", "25544"),
};

struct FindCase {
    std::vector<std::string> finds;
    std::vector<std::string> names;
    std::vector<std::string> taken;
};

using SetSelectionRunTest = testing::RunTest;

class SetSelectionTest : public testing::RunTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(SetSelectionTest, TakesEveryFoundSetAndTheFirstSetOfEachNameInBulletinOrder) {
    CommandLine commandLine;
    commandLine.finds = GetParam().finds;
    commandLine.names = GetParam().names;
    SetSelection selection(rig.program, commandLine);
    std::vector<std::string> taken;
    for (const ElementSet& set : Stations)
        if (selection.Takes(set))
            taken.push_back(set.SatelliteName + " " + set.CatalogNumber);
    EXPECT_EQ(taken, GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SetSelectionTest,
    ::testing::Values(
        // Part of a name, case ignored; every set, twice where the bulletin has it twice.
        FindCase{{"iss"},
                 {},
                 {"ISS (ZARYA) 25544", "ISS (NAUKA) 49044", "ISS DEB 47853", "MISSION X 00099",
                  "ISS (ZARYA) 25544"}},
        FindCase{{"tianhe"}, {}, {"CSS (TIANHE) 48274"}},
        FindCase{{"NOAA 1"}, {}, {"NOAA 15 25338", "NOAA 19 33591"}},
        // A catalog number as a number, or as a part of a name.
        FindCase{{"99"}, {}, {"MISSION X 00099"}},
        FindCase{{"25544"}, {}, {"ISS (ZARYA) 25544", "ISS (ZARYA) 25544"}},
        FindCase{{"zzz"}, {}, {}},
        // Several texts, and with names matched as "O" matches: the first set a name
        // names, whole names of up to 11 characters only.
        FindCase{{"tianhe", "noaa 19"}, {}, {"CSS (TIANHE) 48274", "NOAA 19 33591"}},
        FindCase{{"tianhe"}, {"iss (zarya)", "noaa"}, {"ISS (ZARYA) 25544", "CSS (TIANHE) 48274"}},
        FindCase{{}, {"noaa 19", "25544"}, {"ISS (ZARYA) 25544", "NOAA 19 33591"}},
        // No names and no texts: every set.
        FindCase{{},
                 {},
                 {"ISS (ZARYA) 25544", "CSS (TIANHE) 48274", "ISS (NAUKA) 49044", "ISS DEB 47853",
                  "NOAA 15 25338", "NOAA 19 33591", "MISSION X 00099", "ISS (ZARYA) 25544"}}));

// Texts are looked for in the names upper-cased, set by set, whether or not a name
// still looking for its set has had the name upper-cased already: a set's name is never
// looked at as the one before it.
TEST_F(SetSelectionRunTest, TextsFindNamesInAnyCaseBesideANameStillLooking) {
    CommandLine commandLine;
    commandLine.names = {"STARL"};
    commandLine.finds = {"zarya", "link"};
    SetSelection selection(rig.program, commandLine);
    std::vector<std::string> taken;
    for (const ElementSet& set :
         {Set("iss (zarya)", "25544"), Set("Starlink-1007", "44713"), Set("noaa 15", "25338")})
        if (selection.Takes(set))
            taken.push_back(set.SatelliteName);
    EXPECT_EQ(taken, (std::vector<std::string>{"iss (zarya)", "Starlink-1007"}));
    EXPECT_EQ(selection.NotFoundLines("b.txt"),
              std::vector<std::string>{"STARL not found in b.txt; did you mean: Starlink-1007"});
}

TEST_F(SetSelectionRunTest, NamesAndTextsThatTookNoSetAreToldWithSuggestionsForNames) {
    CommandLine commandLine;
    commandLine.names = {"NOAA", "noaa 19"};
    commandLine.finds = {"hubble", "iss"};
    SetSelection selection(rig.program, commandLine);
    for (const ElementSet& set : Stations)
        selection.Takes(set);
    EXPECT_EQ(
        selection.NotFoundLines("stations.txt"),
        (std::vector<std::string>{"NOAA not found in stations.txt; did you mean: NOAA 15, NOAA 19",
                                  "hubble not found in stations.txt"}));
}

struct SuggestionCase {
    std::vector<std::string> bulletin;  // the sets' names, in bulletin order
    std::string name;
    std::string told;
};

class SuggestionTest : public testing::RunTest,
                       public ::testing::WithParamInterface<SuggestionCase> {};

TEST_P(SuggestionTest, ANameNotFoundIsOfferedTheNamesThatBeginWithItElseThoseThatHoldIt) {
    CommandLine commandLine;
    commandLine.names = {GetParam().name};
    SetSelection selection(rig.program, commandLine);
    int number = 1;
    for (const std::string& name : GetParam().bulletin)
        selection.Takes(Set(name, std::to_string(10000 + number++)));
    EXPECT_EQ(selection.NotFoundLines("b.txt"), std::vector<std::string>{GetParam().told});
}

INSTANTIATE_TEST_SUITE_P(
    Names, SuggestionTest,
    ::testing::Values(
        // The first five that begin with it, each once, in bulletin order, before any
        // that only holds it.
        SuggestionCase{
            {"X NOAA", "NOAA 15", "NOAA 18", "NOAA 15", "NOAA 19", "NOAA 20", "NOAA 21", "NOAA 22"},
            "noaa",
            "noaa not found in b.txt; did you mean: NOAA 15, NOAA 18, NOAA 19, NOAA 20, "
            "NOAA 21"},
        SuggestionCase{{"CSS (TIANHE)", "ISS DEB", "TIANHE DEB"},
                       "ANHE",
                       "ANHE not found in b.txt; did you mean: CSS (TIANHE), TIANHE DEB"},
        // Names as the bulletin spells them, in any case, looked at upper-cased.
        SuggestionCase{{"Starlink-1007", "starlink-1008"},
                       "RLINK-1",
                       "RLINK-1 not found in b.txt; did you mean: Starlink-1007, starlink-1008"},
        SuggestionCase{{"OBJECT ~{|}", "OBJECT >=<"},
                       "~{|",
                       "~{| not found in b.txt; did you mean: OBJECT ~{|}"},
        // Every letter there, but not in its order; or longer than every name.
        SuggestionCase{{"ISS DEB", "SI S"}, "SIS", "SIS not found in b.txt"},
        SuggestionCase{{"NOAA 15", "NOAA 1"}, "NOAA 15 B", "NOAA 15 B not found in b.txt"}));

TEST_F(SetSelectionRunTest, OnlyNamesAloneEndTheSearchOnceEachHasItsSet) {
    CommandLine names;
    names.names = {"25544"};
    SetSelection byName(rig.program, names);
    EXPECT_FALSE(byName.Complete());
    byName.Takes(Stations[0]);
    EXPECT_TRUE(byName.Complete());
    CommandLine finds = names;
    finds.finds = {"iss"};
    SetSelection byText(rig.program, finds);
    for (const ElementSet& set : Stations)
        byText.Takes(set);
    EXPECT_FALSE(byText.Complete());
    EXPECT_FALSE(SetSelection(rig.program, CommandLine{}).Complete());
}

// The texts a reading passes over sets without: a name's text goes once its set is
// found, but not while a --find text (or another name still looking) is the same text.
TEST_F(SetSelectionRunTest, TheTextsToFindAreThoseOfNamesStillLookingAndOfEveryFind) {
    CommandLine commandLine;
    commandLine.names = {"NOAA 15", "noaa 19", "ISS (ZARYA)", "CSS (TIANHE)"};
    commandLine.finds = {"Iss (zarya)"};
    SetSelection selection(rig.program, commandLine);
    const std::vector<std::string> probes = {"NOAA 15", "NOAA 19", "ISS (ZARYA)", "CSS (TIANHE)"};
    auto held = [&] {
        std::vector<std::string> found;
        for (const std::string& probe : probes)
            if (selection.TextsToFind()->FindFirst(probe) < probe.size())
                found.push_back(probe);
        return found;
    };
    ASSERT_NE(selection.TextsToFind(), nullptr);
    EXPECT_EQ(held(), probes);
    const std::vector<std::vector<std::string>> after = {
        {"NOAA 15", "NOAA 19", "ISS (ZARYA)", "CSS (TIANHE)"},  // ISS (ZARYA): the find keeps it
        {"NOAA 15", "NOAA 19", "ISS (ZARYA)"},                  // CSS (TIANHE)
        {"NOAA 15", "NOAA 19", "ISS (ZARYA)"},                  // ISS (NAUKA)
        {"NOAA 15", "NOAA 19", "ISS (ZARYA)"},                  // ISS DEB
        {"NOAA 19", "ISS (ZARYA)"},                             // NOAA 15
        {"ISS (ZARYA)"},                                        // NOAA 19
        {"ISS (ZARYA)"},                                        // MISSION X
        {"ISS (ZARYA)"},                                        // ISS (ZARYA) again
    };
    for (size_t i = 0; i < Stations.size(); ++i) {
        selection.Takes(Stations[i]);
        EXPECT_EQ(held(), after[i]) << "after " << Stations[i].SatelliteName;
    }
}

TEST_F(SetSelectionRunTest, SelectedNamesComeFromTheSettingsAndNoneIsAFailure) {
    CommandLine commandLine;
    commandLine.selected = true;
    EXPECT_THROW(SetSelection(rig.program, commandLine), Failure);
    SelectNames({"NOAA 15"});
    SetSelection selection(rig.program, commandLine);
    EXPECT_FALSE(selection.Takes(Stations[5]));
    EXPECT_TRUE(selection.Takes(Stations[4]));
}

}  // namespace
}  // namespace velmo
