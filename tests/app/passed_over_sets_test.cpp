// The runs that look for names pass over the sets whose name lines hold none of the
// texts still looked for. Here every such run is read twice, passing over and reading
// every set, and the two must agree in every set taken, every name found and every
// name offered, over the shared bulletins and over made and damaged ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/set_selection.h"
#include "channels/channel_table.h"
#include "console/program.h"
#include "elements/bulletin_sets.h"
#include "elements/set_lines.h"
#include "elements/wanted_search.h"
#include "platform/text_rules.h"
#include "support/bulletins.h"
#include "support/run_fixture.h"
#include "support/sample_set.h"

namespace velmo {
namespace {

// The reader's block, where a text may lie across the end of one block and the next.
constexpr size_t BlockSize = 64 * 1024;

// What a run comes to: whether the bulletin gave any set, each set taken with the
// lines it was cut from, and what is said of the names not found.
struct Outcome {
    bool anySet = false;
    // Every set handed out, looked at or not; not compared, as passing over hands out fewer.
    std::vector<std::string> handedOut;
    std::vector<std::string> taken;
    std::vector<std::string> notFound;
    bool operator==(const Outcome& other) const {
        return anySet == other.anySet && taken == other.taken && notFound == other.notFound;
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome) {
    out << (outcome.anySet ? "sets" : "no sets");
    for (const std::string& taken : outcome.taken)
        out << "\n  taken " << taken;
    for (const std::string& line : outcome.notFound)
        out << "\n  " << line;
    return out;
}

std::string Described(const ElementSet& set, const FoundSet* lines) {
    std::string text = set.SatelliteName + "|" + set.CatalogNumber + "|" + set.EpochDay + "|" +
                       set.RevolutionNumber;
    if (lines != nullptr)
        text += "|" + lines->lineOne + "|" + lines->lineTwo;
    return text;
}

class PassedOverSetsTest : public testing::RunTest {
  protected:
    // The run of --report or --list over the bulletin, as their loop reads it.
    Outcome CommandRun(const std::filesystem::path& path, const CommandLine& commandLine,
                       bool passOver) {
        ChannelHandle opened = rig.program.channels.OpenInputFile(path);
        BulletinSets sets(rig.program.channels, opened.Number(), rig.program.host.ends);
        SetSelection selection(rig.program, commandLine);
        if (passOver)
            sets.PassOverSetsWithout(selection.TextsToFind());
        Outcome outcome;
        while (const ElementSet* set = sets.Next(SetParts::NameAndNumber)) {
            outcome.anySet = true;
            if (selection.Takes(*set)) {
                outcome.taken.push_back(Described(sets.Whole(), sets.Lines()));
                if (selection.Complete())
                    break;
            }
        }
        outcome.notFound = selection.NotFoundLines("B.TXT");
        return outcome;
    }

    // The run of the menus' "O" and "S".
    Outcome MenuRun(const std::filesystem::path& path, const std::vector<std::string>& names,
                    bool passOver) {
        ChannelHandle opened = rig.program.channels.OpenInputFile(path);
        BulletinSets sets(rig.program.channels, opened.Number(), rig.program.host.ends);
        WantedSearch wanted(names);
        if (passOver)
            sets.PassOverSetsWithout(wanted.TextsToFind());
        Outcome outcome;
        while (const ElementSet* set = sets.Next(SetParts::NameAndNumber)) {
            outcome.anySet = true;
            outcome.handedOut.push_back(Described(*set, sets.Lines()));
            if (wanted.MarkMatches(*set)) {
                outcome.taken.push_back(Described(sets.Whole(), sets.Lines()));
                if (wanted.EveryNameFound())
                    break;
            }
        }
        for (size_t i = 0; i < names.size(); ++i)
            if (!wanted.Found(i))
                outcome.notFound.push_back(names[i]);
        return outcome;
    }

    // Both runs of each text list, as names and (but for the menus) as --find texts.
    void ExpectAgreement(const std::filesystem::path& path,
                         const std::vector<std::vector<std::string>>& textLists) {
        for (const std::vector<std::string>& texts : textLists) {
            const std::string shown = ::testing::PrintToString(texts);
            const Outcome passing = MenuRun(path, texts, true);
            const Outcome reading = MenuRun(path, texts, false);
            EXPECT_EQ(passing, reading) << shown;
            // The sets handed out are sets of the bulletin as they stand, under their names.
            auto next = reading.handedOut.begin();
            for (const std::string& set : passing.handedOut) {
                next = std::find(next, reading.handedOut.end(), set);
                ASSERT_NE(next, reading.handedOut.end()) << shown << " handed out " << set;
            }
            CommandLine byName;
            byName.names = texts;
            EXPECT_EQ(CommandRun(path, byName, true), CommandRun(path, byName, false)) << shown;
            CommandLine byFind;
            byFind.finds = texts;
            EXPECT_EQ(CommandRun(path, byFind, true), CommandRun(path, byFind, false)) << shown;
        }
    }

    std::vector<std::string> NamesOf(const std::filesystem::path& path) {
        ChannelHandle opened = rig.program.channels.OpenInputFile(path);
        BulletinSets sets(rig.program.channels, opened.Number(), rig.program.host.ends);
        std::vector<std::string> names;
        while (const ElementSet* set = sets.Next(SetParts::NameAndNumber))
            names.push_back(set->SatelliteName);
        return names;
    }
};

// Texts drawn from a name: whole, its short form, a part from inside it, in other case.
std::vector<std::string> TextsOfName(const std::string& name) {
    std::vector<std::string> texts = {name, name.substr(0, 5)};
    if (name.size() > 4)
        texts.push_back(name.substr(2, name.size() - 3));
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    texts.push_back(lower);
    return texts;
}

// Lists of texts for a bulletin with these names: a missing one; each of a few names
// spread over the bulletin in each of its forms; 24 names in their forms at once.
std::vector<std::vector<std::string>> TextListsOf(const std::vector<std::string>& names,
                                                  size_t spread) {
    std::vector<std::vector<std::string>> lists = {{"NO SUCH SAT"}};
    std::vector<std::string> many;
    for (size_t i = 0; i < spread && !names.empty(); ++i) {
        const std::string& name = names[(names.size() - 1) * i / std::max<size_t>(spread - 1, 1)];
        for (const std::string& text : TextsOfName(name))
            lists.push_back({text});
    }
    for (size_t i = 0; i < 24 && !names.empty(); ++i) {
        std::vector<std::string> forms = TextsOfName(names[(names.size() - 1) * i / 23]);
        many.push_back(forms[i % forms.size()]);
    }
    if (!many.empty())
        lists.push_back(many);
    return lists;
}

class SharedBulletinPassOverTest : public PassedOverSetsTest,
                                   public ::testing::WithParamInterface<std::string> {};

TEST_P(SharedBulletinPassOverTest, PassingOverGivesWhatReadingEverySetGives) {
    const std::optional<std::filesystem::path> path = testing::SharedBulletinPath(GetParam());
    if (!path)
        GTEST_SKIP() << GetParam() << " is not there";
    ExpectAgreement(*path, TextListsOf(NamesOf(*path), 6));
}

INSTANTIATE_TEST_SUITE_P(
    Bulletins, SharedBulletinPassOverTest,
    ::testing::Values("amsat-bulletin-2018.txt", "catalog-spacetrack-3le-2022.txt",
                      "celestrak-active-2022.txt", "celestrak-stations-2026-crlf.txt",
                      "celestrak-visual-2013.txt", "celestrak-visual-2016-crlf.txt",
                      "malformed-handedited-2020.txt", "old-1999-catalog-crlf.tle",
                      "twoline-nonames-2021.txt"),
    [](const ::testing::TestParamInfo<std::string>& param) {
        std::string name;
        for (char c : param.param)
            name += IsDigit(c) || (c >= 'a' && c <= 'z') ? c : '_';
        return name;
    });

// A bulletin made of sets in the forms bulletins take, with odd lines between them,
// the places of its name lines kept.
struct MadeBulletin {
    std::string text;
    struct NameLine {
        size_t start;
        std::string name;
    };
    std::vector<NameLine> nameLines;
};

MadeBulletin MakeBulletin(std::mt19937& random, size_t size) {
    static const std::vector<std::string> words = {
        "ISS (ZARYA)",     "NOAA 19",       "STARLINK-1007",
        "COSMOS 2251 DEB", "ISS",           "AO-07",
        "FENGYUN 1C DEB",  "HST",           "SL-16 R/B",
        "ALPHA",           "Tab\tSat",      "Ctl\x01Sat",
        "Del\x7FSat",      "\xC9T\xC9 SAT", std::string("ZERO\0SAT", 8),
        "QUOTE \"Q\" SAT", "COMMA, SAT"};
    MadeBulletin made;
    std::string& text = made.text;
    const auto lineEnd = [&] {
        const unsigned kind = random() % 10;
        return kind < 6 ? std::string("\n") : kind < 9 ? std::string("\r\n") : std::string("\r");
    };
    int number = 0;
    while (text.size() < size) {
        const unsigned odd = random() % 20;
        if (odd == 0)
            text += lineEnd();  // a blank line
        else if (odd == 1)
            text += "HEADER TEXT FOR SETS" + lineEnd();
        else if (odd == 2)
            text += std::string(testing::SampleLineOne) + lineEnd();  // a line 1 alone
        else if (odd == 3)
            text += "2 BROKEN LINE" + lineEnd();
        std::string name = words[random() % words.size()] + " " + std::to_string(random() % 300);
        const unsigned form = random() % 8;
        if (form == 0)
            name = "0 " + name;
        else if (form == 1)
            name = "   " + name;
        made.nameLines.push_back({text.size(), name});
        text += name + lineEnd();
        std::string one(testing::SampleLineOne);
        std::string two(testing::SampleLineTwo);
        const std::string catalog = std::to_string(10000 + number++ % 90000);
        one.replace(2, 5, catalog);
        two.replace(2, 5, catalog);
        text += one + lineEnd() + two;
        if (random() % 15 == 0)
            text += ",AFTER";
        text += lineEnd();
    }
    return made;
}

// Texts from the names that reach, begin or end at a block's end, cut to begin or end
// there as well; texts found only in element lines; the name of a last line without
// a line end; a missing name.
std::vector<std::vector<std::string>> TextListsOfMade(const MadeBulletin& made) {
    std::vector<std::vector<std::string>> lists = {{"NO SUCH SAT"}, {"84123A"}, {"15427"},
                                                   {"U 84"},        {"ZERO"},   {"SAT 1"},
                                                   {"LAST NAME"},   {"last"}};
    std::vector<std::string> many;
    for (const MadeBulletin::NameLine& line : made.nameLines) {
        const size_t end = line.start + line.name.size();
        for (size_t block = BlockSize; block <= made.text.size(); block += BlockSize) {
            if (line.start > block + 1 || end + 1 < block)
                continue;
            const std::string name = std::string(NameInNameLine(line.name));
            const std::string bare(TrimStart(name, Spaces));
            lists.push_back({bare});
            if (block > line.start && block < end) {
                lists.push_back({made.text.substr(line.start, block - line.start)});
                lists.push_back({made.text.substr(block, end - block)});
            }
            for (const std::string& text : TextsOfName(bare))
                many.push_back(text);
        }
    }
    many.resize(std::min<size_t>(many.size(), 24));
    lists.push_back(many);
    return lists;
}

TEST_F(PassedOverSetsTest, PassingOverGivesWhatReadingEverySetGivesInMadeBulletins) {
    std::mt19937 random(7);
    for (int round = 0; round < 4; ++round) {
        MadeBulletin made = MakeBulletin(random, 3 * BlockSize + 9000);
        // The last line a name without a line end.
        made.nameLines.push_back({made.text.size(), "LAST NAME"});
        made.text += "LAST NAME";
        const std::filesystem::path path = rig.WriteCurrentFile("B.TXT", made.text);
        ExpectAgreement(path, TextListsOfMade(made));
    }
}

// Bytes of a made bulletin deleted, repeated, changed and put in at random places,
// line ends, commas, quotes and zero bytes among them.
TEST_F(PassedOverSetsTest, PassingOverGivesWhatReadingEverySetGivesInDamagedBulletins) {
    std::mt19937 random(11);
    const std::string inserts[] = {"\n", "\r", "\r\n", ",",  "\"", std::string(1, '\0'),
                                   " ",  "2 ", "1 ",   "ISS"};
    for (int round = 0; round < 6; ++round) {
        MadeBulletin made = MakeBulletin(random, 2 * BlockSize + 5000);
        std::string& text = made.text;
        for (int damage = 0; damage < 60; ++damage) {
            const size_t at = random() % text.size();
            switch (random() % 4) {
                case 0:
                    text.erase(at, random() % 200);
                    break;
                case 1:
                    text.insert(at, text.substr(at, random() % 300));
                    break;
                case 2:
                    text[at] = static_cast<char>(random() % 256);
                    break;
                default:
                    text.insert(at, inserts[random() % std::size(inserts)]);
                    break;
            }
        }
        const std::filesystem::path path = rig.WriteCurrentFile("B.TXT", text);
        ExpectAgreement(path, TextListsOf(NamesOf(path), 4));
    }
}

}  // namespace
}  // namespace velmo
