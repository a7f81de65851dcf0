#include "elements/wanted_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_rules.h"
#include "support/random_text.h"

namespace velmo {
namespace {

ElementSet Named(const std::string& name, const std::string& catalog) {
    ElementSet set;
    set.SatelliteName = name;
    set.CatalogNumber = catalog;
    return set;
}

TEST(WantedSearch, EachNameTakesTheFirstSetItNames) {
    WantedSearch search({"ISS (ZARYA)", "5", "NOAA 19"});
    EXPECT_EQ(search.Count(), 3u);
    EXPECT_FALSE(search.MarkMatches(Named("HUBBLE", "20580")));
    EXPECT_TRUE(search.MarkMatches(Named("ISS (ZARYA)", "25544")));
    EXPECT_TRUE(search.Found(0));
    EXPECT_FALSE(search.Found(1));
    // A later set of a name already found is no longer wanted.
    EXPECT_FALSE(search.MarkMatches(Named("iss (zarya)", "25544")));
    // The catalog number, read once for the whole bulletin.
    EXPECT_TRUE(search.MarkMatches(Named("VANGUARD 1", "00005")));
    EXPECT_EQ(search.FoundCount(), 2u);
    EXPECT_FALSE(search.EveryNameFound());
    EXPECT_TRUE(search.MarkMatches(Named("NOAA 19", "33591")));
    EXPECT_TRUE(search.EveryNameFound());
}

TEST(WantedSearch, OneSetCanBeTheFirstOfSeveralNames) {
    WantedSearch search({"25544", "ISS", "ISS"});
    EXPECT_TRUE(search.MarkMatches(Named("ISS", "25544")));
    EXPECT_EQ(search.FoundCount(), 3u);
    EXPECT_FALSE(search.MarkMatches(Named("ISS", "25544")));
}

// The set's short name and number are worked out once for all the names: each name
// still gets the rule of its own length.
TEST(WantedSearch, ShortAndLongNamesAndNumbersLookAtTheSameSet) {
    WantedSearch search({"iss (zar", "ISS (ZARYA) MODULE", "20580", "HST"});
    EXPECT_TRUE(search.MarkMatches(Named("   ISS (ZARYA) MODULE", "25544")));
    EXPECT_TRUE(search.Found(0));
    EXPECT_FALSE(search.Found(1));  // the whole name holds its leading blanks
    EXPECT_TRUE(search.MarkMatches(Named("HUBBLE", "20580")));
    EXPECT_TRUE(search.Found(2));
    EXPECT_FALSE(search.Found(3));
    EXPECT_TRUE(search.MarkMatches(Named("ISS (ZARYA) MODULE", "25544")));
    EXPECT_TRUE(search.Found(1));
    EXPECT_FALSE(search.EveryNameFound());
    EXPECT_TRUE(search.MarkMatches(Named("  HST", "99999")));
    EXPECT_TRUE(search.EveryNameFound());
    EXPECT_FALSE(search.MarkMatches(Named("HST", "20580")));
}

// A text of 1 to `longest` of the letters, drawn at random.
std::string RandomTextUpTo(std::mt19937& random, std::string_view letters, size_t longest) {
    const size_t length = 1 + random() % longest;
    return testing::RandomText(random, letters, length);
}

// The search passes most sets over before comparing them with each name: it must
// still mark exactly the names that the plain comparison of every name marks, over
// names that differ from the sets' names in one letter, its case, its length or its
// leading blanks, and names that are numbers.
TEST(WantedSearch, MarksWhatComparingEveryNameMarks) {
    std::mt19937 random(24);
    auto text = [&](size_t longest) { return RandomTextUpTo(random, "Aa1-9 zZ", longest); };
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> names;
        for (int i = 0; i < 24; ++i)
            names.push_back(i % 6 == 5 ? std::to_string(random() % 50) : text(14));
        WantedSearch search(names);
        std::vector<WantedText> plain(names.begin(), names.end());
        std::vector<bool> found(names.size(), false);
        for (int s = 0; s < 300; ++s) {
            std::string name = random() % 3 == 0 ? names[random() % names.size()] : text(14);
            if (!name.empty() && random() % 2 == 0)
                name[random() % name.size()] ^= 0x20;  // another case, or a blank
            ElementSet set = Named(name, std::to_string(random() % 60));
            bool any = false;
            for (size_t i = 0; i < plain.size(); ++i)
                if (!found[i] && plain[i].Matches(set))
                    found[i] = any = true;
            ASSERT_EQ(search.MarkMatches(set), any) << name;
            for (size_t i = 0; i < names.size(); ++i)
                ASSERT_EQ(search.Found(i), found[i]) << names[i] << " / " << name;
        }
    }
}

// The texts a reading passes sets over by are those of the names not yet found: as the
// names are found, a search of them finds what comparing those names' texts finds.
TEST(WantedSearch, TextsToFindAreThoseOfTheNamesNotFound) {
    std::mt19937 random(2412);
    auto text = [&](size_t longest) { return RandomTextUpTo(random, "AaBb- ", longest); };
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> names;
        for (int i = 0; i < 24; ++i)
            names.push_back(i % 8 == 7 ? names[random() % names.size()] : text(6));
        WantedSearch search(names);
        ASSERT_NE(search.TextsToFind(), nullptr);
        std::vector<std::string> order = names;
        std::shuffle(order.begin(), order.end(), random);
        for (const std::string& setName : order) {
            search.MarkMatches(Named(setName, "00001"));
            std::string bytes = text(40);
            bytes.insert(random() % bytes.size(), names[random() % names.size()]);
            size_t first = bytes.size();
            for (size_t i = 0; i < names.size(); ++i) {
                if (search.Found(i) || WantedText(names[i]).Text().empty())
                    continue;
                const std::string wanted(WantedText(names[i]).Text());
                for (size_t at = 0; at + wanted.size() <= bytes.size() && at < first; ++at)
                    if (EqualIgnoringCase(std::string_view(bytes).substr(at, wanted.size()),
                                          wanted))
                        first = at;
            }
            ASSERT_EQ(search.TextsToFind()->FindFirst(bytes), first)
                << "round " << round << ": " << bytes;
        }
        bool everyTextFound = true;
        for (size_t i = 0; i < names.size(); ++i)
            everyTextFound &= search.Found(i) || WantedText(names[i]).Text().empty();
        EXPECT_EQ(search.TextsToFind()->LooksForNothing(), everyTextFound);
    }
}

TEST(WantedSearch, AnEmptyNameIsNeverFound) {
    WantedSearch search({"", "ISS"});
    EXPECT_TRUE(search.MarkMatches(Named("ISS", "25544")));
    EXPECT_FALSE(search.MarkMatches(Named("", "12345")));
    EXPECT_FALSE(search.Found(0));
    EXPECT_FALSE(search.EveryNameFound());
}

TEST(WantedSearch, WithoutNamesEveryNameIsFound) {
    WantedSearch search(std::vector<std::string>{});
    EXPECT_TRUE(search.EveryNameFound());
    EXPECT_FALSE(search.MarkMatches(Named("ISS", "25544")));
}

}  // namespace
}  // namespace velmo
