#include "platform/caseless_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/text_rules.h"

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

// Texts from one byte to twenty, together and alone, at every place of runs
// that reach past a few blocks of sixteen, among bytes that share their halves.
TEST(CaselessSearchTest, FindsWhatComparingEveryTextFindsAtEveryPlace) {
    std::mt19937 random(20261225);
    const std::string alphabet = "AaSsIi19 \r\n\x01\x7F\xC1\xE1()-";
    const auto randomText = [&](size_t length) {
        std::string text;
        for (size_t i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        return text;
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
