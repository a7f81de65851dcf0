#include "platform/caseless_search.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "platform/text_rules.h"
#include "support/random_text.h"

namespace velmo {
namespace {

// The first place where a text begins and ends inside the bytes, comparing every text
// at every place.
size_t FirstByComparing(const std::vector<std::string>& texts, std::string_view bytes) {
    for (size_t at = 0; at <= bytes.size(); ++at)
        for (const std::string& text : texts)
            if (text.size() <= bytes.size() - at &&
                EqualIgnoringCase(bytes.substr(at, text.size()), text))
                return at;
    return bytes.size();
}

std::string longRun() {
    return std::string(40, '1');
}

struct SearchCase {
    std::vector<std::string> texts;
    std::string bytes;
    size_t found;
};

TEST(CaselessSearchTest, FindsTheFirstPlaceAnyTextBeginsInEitherCase) {
    const std::string longRun(40, '1');
    for (const SearchCase& c : std::vector<SearchCase>{
             {{"iss"}, "0 NOAA 19\r\n0 ISS (ZARYA)", 13},
             {{"ISS (zarya)"}, longRun + "iSs (ZaRyA)", 40},
             {{"NOAA", "zarya"}, longRun + "ZARY" + longRun + "noaA", 84},
             // Long texts alike at both ends but not between.
             {{"ABCDEFGHXXXXIJKLMNOP"}, "abcdefghXYXXijklmnop abcdefghxxxxijklmnop", 21},
             {{"ABCDEFGHXIJKLMNOP"}, "ABCDEFGHYIJKLMNOP", 17},
             // A text that runs past the end is not there.
             {{"ISS (ZARYA)"}, longRun + "ISS (ZARY", 49},
             // Letters only are taken in either case.
             {{"[a]"}, "{A}{a]", 6},
             {{"\xC9T\xC9"}, "\xE9t\xE9\xC9t\xC9", 3},
             // No texts, and the empty text.
             {{}, "anything", 8},
             {{"ZULU", ""}, "anything", 0},
         }) {
        EXPECT_EQ(CaselessSearch(c.texts).FindFirst(c.bytes), c.found) << c.bytes;
    }
}

// Names that begin alike are sieved at bytes past their shared start, so a name is
// found from bytes well inside it: the place found must still be where it begins, the
// earliest of any, whether a text that begins sooner is seen there first or later,
// and at the end of the bytes, where a name cut short is no name.
TEST(CaselessSearchTest, FindsTheStartOfNamesSievedInsideThem) {
    const std::vector<std::string> alike = {"COSMOS 381",    "COSMOS 2248",   "COSMOS 2251 DEB",
                                            "STARLINK-1033", "STARLINK-2500", "STARLINK-3219"};
    const std::string line1 = "1 25544U 98067A   22001.5 .00002182  00000-0  41420-4 0  9990\n";
    const std::string others = "0 COSMOS 1408 DEB\n" + line1 + "0 STARLINK-1034\n" + line1;
    for (const SearchCase& c : std::vector<SearchCase>{
             {alike, others, others.size()},
             {alike, others + "0 cosmos 2251 deb\n", others.size() + 2},
             {alike, others + "0 STARLINK-2500", others.size() + 2},
             {alike, others + "0 STARLINK-250", others.size() + 14},
             {alike, others + "0 COSMOS 38", others.size() + 11},
             // Both at one place, and one inside another: the earlier start wins,
             // though the longer name's sieved bytes come later.
             {{"COSMOS 2251 DEB", "COSMOS 2251"}, "0 COSMOS 2251 DEB", 2},
             {{"S 2251 DEB", "COSMOS 2251 DEB"}, "0 COSMOS 2251 DEB", 2},
             {{"2251 DEB", "COSMOS 2251"}, "0 COSMOS 2251 DEB", 2},
             {{"STARLINK-1033", "LINK-10"}, "STARLINK-1034 STARLINK-1033", 4},
             {{"COSMOS 2251", "COSMOS 1408", "MOS 2"}, "0 COSMOS 2251", 2},
             {{"COSMOS 2251", "COSMOS 1408", "MOS 2"}, "0 COSMOS 2252", 5},
             {{"STARLINK-1033", "STARLINK-2500", "LINK"}, "STARLINK-1033", 0},
             // Names of one to three bytes, alone and among long ones.
             {{"Q", "STARLINK-1033"}, longRun() + "q", 40},
             {{"QZ", "STARLINK-1033"}, longRun() + "zq" + "qz", 42},
             {{"QZX", "COSMOS 2248"}, longRun() + "QZ", 42},
             {{"QZX", "COSMOS 2248"}, longRun() + "QZx", 40},
             {{"A", "AB", "ABC"}, "xxAbc", 2},
             {{"ABC", "AB"}, "xxaB", 2},
         }) {
        EXPECT_EQ(CaselessSearch(c.texts).FindFirst(c.bytes), c.found) << c.bytes;
        EXPECT_EQ(FirstByComparing(c.texts, c.bytes), c.found) << c.bytes;
    }
}

// A stop byte inside a name, or just after its sieved bytes, ends the search only
// where no name begins before it.
TEST(CaselessSearchTest, StopsBeforeANameSievedAfterTheStopOnlyWhereItBeginsAfter) {
    const std::string stops("\"\0", 2);
    const std::vector<std::string> alike = {"COSMOS 2248", "COSMOS \"2251\"", "COSMOS 381"};
    EXPECT_EQ(CaselessSearch(alike, stops).FindFirst("0 COSMOS \"2251\" x"), 2u);
    EXPECT_EQ(CaselessSearch(alike, stops).FindFirst("0 COSMOS \"2252\" x"), 9u);
    EXPECT_EQ(CaselessSearch(alike, stops)
                  .FindFirst(std::string("0 COSMOS 22\0"
                                         "48",
                                         13)),
              11u);
    EXPECT_EQ(CaselessSearch(alike, stops).FindFirst("0 COSMOS 2248\""), 2u);
}

// Texts from one byte to twenty, together and alone, at every place of runs
// that reach past a few blocks of sixteen, among bytes that share their halves.
TEST(CaselessSearchTest, FindsWhatComparingEveryTextFindsAtEveryPlace) {
    std::mt19937 random(20261225);
    const std::string alphabet = "AaSsIi19 \r\n\x01\x7F\xC1\xE1()-";
    const auto randomText = [&](size_t length) {
        return testing::RandomText(random, alphabet, length);
    };
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> texts;
        const size_t count = 1 + random() % (round % 3 == 0 ? 24 : 3);
        for (size_t i = 0; i < count; ++i)
            texts.push_back(randomText(1 + random() % (round % 4 == 1 ? 20 : 6)));
        std::string bytes = randomText(random() % 70);
        // Often one of the texts itself, in other letters' case, somewhere.
        if (round % 2 == 0) {
            std::string planted = texts[random() % texts.size()];
            for (char& c : planted)
                if (random() % 2 != 0)
                    c = static_cast<char>(c ^ ((c | 0x20) >= 'a' && (c | 0x20) <= 'z' ? 0x20 : 0));
            bytes.insert(random() % (bytes.size() + 1), planted);
        }
        EXPECT_EQ(CaselessSearch(texts).FindFirst(bytes), FirstByComparing(texts, bytes))
            << "round " << round;
    }
}

// The same with stop bytes among the texts' bytes and the bytes searched.
TEST(CaselessSearchTest, FindsWhatComparingFindsWithStopBytesAnywhere) {
    std::mt19937 random(20261226);
    const std::string stops("\"\0", 2);
    const std::string alphabet("CcOoSs 1259-\"\0\n", 15);
    const auto randomText = [&](size_t length) {
        return testing::RandomText(random, alphabet, length);
    };
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::string> texts;
        const size_t count = 1 + random() % 24;
        for (size_t i = 0; i < count; ++i)
            texts.push_back(randomText(1 + random() % 16));
        std::string bytes = randomText(random() % 90);
        bytes.insert(random() % (bytes.size() + 1), texts[random() % texts.size()]);
        const size_t stop = bytes.find_first_of(stops);
        EXPECT_EQ(CaselessSearch(texts, stops).FindFirst(bytes),
                  std::min(FirstByComparing(texts, bytes),
                           stop == std::string::npos ? bytes.size() : stop))
            << "round " << round;
    }
}

// Texts dropped one by one, in any case and among texts not there, leave a search
// that finds what comparing the texts left finds, stop bytes and all.
TEST(CaselessSearchTest, FindsWhatComparingTheTextsLeftFindsAfterDrops) {
    std::mt19937 random(20261227);
    const std::string stops("\"\0", 2);
    const std::string alphabet("CcOoSs 1259-\"\n", 14);
    const auto randomText = [&](size_t length) {
        return testing::RandomText(random, alphabet, length);
    };
    for (int round = 0; round < 500; ++round) {
        std::vector<std::string> texts;
        const size_t count = 1 + random() % 24;
        for (size_t i = 0; i < count; ++i)
            texts.push_back(randomText(1 + random() % 16));
        const std::string useStops = round % 2 == 0 ? stops : std::string();
        CaselessSearch search(texts, useStops);
        std::vector<std::string> left = texts;
        while (!left.empty()) {
            std::string dropped = random() % 5 == 0 ? randomText(3) : left[random() % left.size()];
            for (char& c : dropped)
                c = static_cast<char>(random() % 2 == 0 ? UpperCaseLetter(c) : c);
            search.Drop(dropped);
            std::erase_if(left,
                          [&](const std::string& t) { return EqualIgnoringCase(t, dropped); });
            for (int probe = 0; probe < 4; ++probe) {
                std::string bytes = randomText(random() % 90);
                bytes.insert(random() % (bytes.size() + 1), texts[random() % texts.size()]);
                const size_t stop =
                    useStops.empty() ? std::string::npos : bytes.find_first_of(stops);
                ASSERT_EQ(search.FindFirst(bytes),
                          std::min(FirstByComparing(left, bytes),
                                   stop == std::string::npos ? bytes.size() : stop))
                    << "round " << round << ", " << left.size() << " left";
            }
        }
        EXPECT_TRUE(search.LooksForNothing());
    }
    CaselessSearch withEmpty({"", "ISS"});
    withEmpty.Drop("");
    EXPECT_EQ(withEmpty.FindFirst("xx iss"), 3u);
}

// A name of one bulletin's many alike ("COSMOS 394" among "COSMOS 3940", "COSMOS
// 1394"), alone, is sieved at the bytes that reach its number: it is found where it
// stands at every place of runs that reach past blocks of thirty-two, in either case,
// and a name that differs from it in any one byte, the bytes sieved and looked at
// again among them, is not.
TEST(CaselessSearchTest, FindsANumberedNameAloneAtEveryPlaceAndNoNameOneByteOff) {
    const std::string line1 = "1 25544U 98067A   22001.5 .00002182  00000-0  41420-4 0  9990\n";
    for (const std::string name : {"COSMOS 394", "STARLINK-1402", "NOAA 19", "JCSAT 2", "RCM 3",
                                   "DMSP 5D-2 F10 (USA 68)", "TIANLIAN-2 03"}) {
        const CaselessSearch search({name}, "\"");
        for (size_t at = 0; at < 90; ++at) {
            const std::string before = (line1 + line1).substr(0, at);
            std::string either = name;
            for (size_t i = at % 2; i < either.size(); i += 2)
                either[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(either[i])));
            EXPECT_EQ(search.FindFirst(before + either + "\n" + line1), at) << name << " at " << at;
            EXPECT_EQ(search.FindFirst(before + either), at) << name << " at the end, at " << at;
            for (size_t i = 0; i < name.size(); ++i) {
                std::string off = either;
                off[i] = off[i] == '7' ? '8' : '7';
                const std::string bytes = before + off + "\n" + line1;
                EXPECT_EQ(search.FindFirst(bytes), FirstByComparing({name}, bytes))
                    << name << " with byte " << i << " off, at " << at;
            }
        }
    }
}

// Many texts alike, names of a few families with numbers (the texts' halves combine
// into one another's bytes in the groups, and more texts than groups share a start),
// among lines of names alike that differ from them in a byte or two and element lines:
// the place found is what comparing every text finds, with stop bytes, and again after
// texts are dropped in the order they are found.
TEST(CaselessSearchTest, FindsWhatComparingFindsAmongManyNamesAlike) {
    std::mt19937 random(20261228);
    const std::vector<std::string> families = {"COSMOS ", "STARLINK-", "USA ",     "NOAA ",
                                               "SL-",     "IRIDIUM ",  "FLOCK 3P "};
    const auto randomName = [&] {
        std::string name = families[random() % families.size()] +
                           testing::RandomText(random, "0123456789", 1 + random() % 4);
        if (random() % 4 == 0)
            name += random() % 2 == 0 ? " DEB" : " R/B";
        return name;
    };
    const std::string line1 = "1 25544U 98067A   22001.5 .00002182  00000-0  41420-4 0  9990\n";
    const std::string stops("\"\0", 2);
    for (int round = 0; round < 600; ++round) {
        std::vector<std::string> texts;
        const size_t count = 1 + random() % 40;
        for (size_t i = 0; i < count; ++i)
            texts.push_back(randomName());
        std::string bytes;
        while (bytes.size() < 40 + random() % 300) {
            std::string name = random() % 3 == 0 ? texts[random() % texts.size()] : randomName();
            if (random() % 6 == 0)
                name[random() % name.size()] = "0123456789 -\""[random() % 13];
            for (char& c : name)
                c = random() % 5 == 0 ? static_cast<char>(std::tolower(c)) : c;
            bytes += "0 " + name + "\n" + line1.substr(0, random() % line1.size());
        }
        const std::string useStops = round % 3 == 0 ? stops : std::string();
        CaselessSearch search(texts, useStops);
        std::vector<std::string> left = texts;
        for (size_t from = 0; from <= bytes.size() && !left.empty();) {
            const std::string_view rest = std::string_view(bytes).substr(from);
            const size_t stop = useStops.empty() ? std::string::npos : rest.find_first_of(stops);
            const size_t compared = std::min(FirstByComparing(left, rest),
                                             stop == std::string::npos ? rest.size() : stop);
            ASSERT_EQ(search.FindFirst(rest), compared)
                << "round " << round << ", " << left.size() << " left, from " << from;
            if (compared == rest.size())
                break;
            // Each text found there is dropped, as a run drops the names it has found.
            for (const std::string& text : std::vector<std::string>(left))
                if (text.size() <= rest.size() - compared &&
                    EqualIgnoringCase(rest.substr(compared, text.size()), text)) {
                    search.Drop(text);
                    std::erase(left, text);
                }
            from += compared + 1;
        }
    }
}

// A stop byte ends the search where it stands, before any text after it, in case.
TEST(CaselessSearchTest, StopsAtAStopByteWhereverItStands) {
    const std::string stops("\"\0", 2);
    for (size_t at = 0; at < 70; ++at) {
        for (char stop : stops) {
            std::string bytes(70, 'x');
            bytes[at] = stop;
            bytes += "ISS";
            EXPECT_EQ(CaselessSearch({"iss"}, stops).FindFirst(bytes), at);
            EXPECT_EQ(CaselessSearch({}, stops).FindFirst(bytes), at);
            bytes.insert(at / 2, "iSs");
            EXPECT_EQ(CaselessSearch({"ISS"}, stops).FindFirst(bytes), at / 2);
        }
    }
    EXPECT_EQ(CaselessSearch({"x"}, "X").FindFirst("aXx"), 1u);
    EXPECT_EQ(CaselessSearch({}, "X").FindFirst("axa"), 3u);
}

TEST(CaselessSearchTest, LooksForNothingOnlyWithoutTexts) {
    EXPECT_TRUE(CaselessSearch().LooksForNothing());
    EXPECT_TRUE(CaselessSearch(std::vector<std::string>{}).LooksForNothing());
    EXPECT_FALSE(CaselessSearch({""}).LooksForNothing());
    EXPECT_FALSE(CaselessSearch({"A"}).LooksForNothing());
}

}  // namespace
}  // namespace velmo
