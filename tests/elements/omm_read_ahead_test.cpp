#include "elements/omm_read_ahead.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "elements/omm_json_reader.h"
#include "elements/omm_reader.h"
#include "platform/end_check.h"
#include "platform/end_request.h"
#include "platform/failure.h"
#include "support/bulletins.h"
#include "support/omm_sources.h"

namespace velmo {
namespace {

using testing::FileBytes;
using testing::SharedBulletinPath;
using testing::TextBytes;

// What a run sees of a bulletin: each set with the records passed over before it, and
// how the reading ended.
struct Seen {
    std::vector<std::string> sets;  // every field of the set, and the records passed before it
    std::string ending;             // "end", or the failure's message and detail
    std::string passedOver;         // the passed-over line at the end, if any

    bool operator==(const Seen&) const = default;
};

// The records passed over are told as a run stopped after the set would tell them.
std::string SetLine(const ElementSet& set, const PassedOverRecords& passedBefore) {
    std::string line = passedBefore.count > 0 ? PassedOverText(passedBefore) : "none";
    for (const auto& [field, name] : testing::ElementSetFields())
        line += "|" + set.*field;
    return line;
}

bool NextOf(OmmReader& reader, ElementSet& set) {
    return reader.NextSet(set);
}

bool NextOf(OmmReadAhead& reader, ElementSet& set) {
    const ElementSet* next = reader.NextSet();
    if (next != nullptr)
        set = *next;
    return next != nullptr;
}

template <class Reader>
Seen SeenFrom(Reader& reader, size_t most = static_cast<size_t>(-1)) {
    Seen seen;
    ElementSet set;
    try {
        while (seen.sets.size() < most && NextOf(reader, set))
            seen.sets.push_back(SetLine(set, reader.PassedOver()));
        seen.ending = seen.sets.size() < most ? "end" : "stopped";
    } catch (const Failure& failure) {
        seen.ending = std::string(failure.what()) + " / " + failure.Detail();
    }
    if (reader.PassedOver().count > 0)
        seen.passedOver = PassedOverText(reader.PassedOver());
    return seen;
}

Seen SeenInTurn(BulletinFormat format, ReadBytes read, size_t most = static_cast<size_t>(-1)) {
    OmmReader reader(format, std::move(read));
    return SeenFrom(reader, most);
}

Seen SeenAhead(BulletinFormat format, ReadBytes read, size_t most = static_cast<size_t>(-1)) {
    NoEndCheck nothing;
    OmmReadAhead reader(format, std::move(read), std::nullopt, nothing);
    return SeenFrom(reader, most);
}

// A CSV row of a good set, or one the reader passes over (no MEAN_MOTION) as every
// `passOverEvery`-th record; the catalog numbers count up so that each set differs.
std::string CsvBulletin(int records, int passOverEvery) {
    std::string text =
        "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
        "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
        "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\n";
    for (int i = 0; i < records; ++i) {
        const bool passOver = passOverEvery > 0 && i % passOverEvery == passOverEvery - 1;
        text += "SAT " + std::to_string(i) + ",1998-067A,2025-05-07T12:15:46.608768," +
                (passOver ? "" : "15.49392895") +
                ",.0002315,51.6346,148.5519,86.8352,273.2901,0,U," + std::to_string(10000 + i) +
                ",999,50248,.14445E-3,.7625E-4,0\n";
    }
    return text;
}

std::string XmlRecord(int i) {
    return "<omm><body><segment><metadata><OBJECT_NAME>SAT " + std::to_string(i) +
           "</OBJECT_NAME><OBJECT_ID>1998-067A</OBJECT_ID></metadata><data><meanElements>"
           "<EPOCH>2025-05-07T12:15:46.608768</EPOCH><MEAN_MOTION>15.49392895</MEAN_MOTION>"
           "<ECCENTRICITY>.0002315</ECCENTRICITY><INCLINATION>51.6346</INCLINATION>"
           "<RA_OF_ASC_NODE>148.5519</RA_OF_ASC_NODE><ARG_OF_PERICENTER>86.8352"
           "</ARG_OF_PERICENTER><MEAN_ANOMALY>273.2901</MEAN_ANOMALY></meanElements>"
           "<tleParameters><EPHEMERIS_TYPE>0</EPHEMERIS_TYPE><CLASSIFICATION_TYPE>U"
           "</CLASSIFICATION_TYPE><NORAD_CAT_ID>" +
           std::to_string(10000 + i) +
           "</NORAD_CAT_ID><ELEMENT_SET_NO>999</ELEMENT_SET_NO><REV_AT_EPOCH>50248"
           "</REV_AT_EPOCH><BSTAR>.14445E-3</BSTAR><MEAN_MOTION_DOT>.7625E-4</MEAN_MOTION_DOT>"
           "<MEAN_MOTION_DDOT>0</MEAN_MOTION_DDOT></tleParameters></data></segment></body></omm>\n";
}

// Records, then a tag closed by another name after `faultAfter` of them.
std::string XmlBulletin(int records, int faultAfter = -1) {
    std::string text = "<?xml version=\"1.0\"?>\n<ndm>\n";
    for (int i = 0; i < records; ++i) {
        if (i == faultAfter)
            text += "<omm><body></segment></omm>\n";
        text += XmlRecord(i);
    }
    return text + "</ndm>\n";
}

std::string JsonBulletin(int records) {
    std::string text = "[\n";
    for (int i = 0; i < records; ++i) {
        text += std::string(i > 0 ? ",\n" : "") + R"({"OBJECT_NAME":"SAT )" + std::to_string(i) +
                R"(","OBJECT_ID":"1998-067A","EPOCH":"2025-05-07T12:15:46.608768",)"
                R"("MEAN_MOTION":15.49392895,"ECCENTRICITY":0.0002315,"INCLINATION":51.6346,)"
                R"("RA_OF_ASC_NODE":148.5519,"ARG_OF_PERICENTER":86.8352,"MEAN_ANOMALY":273.2901,)"
                R"("EPHEMERIS_TYPE":0,"CLASSIFICATION_TYPE":"U","NORAD_CAT_ID":)" +
                std::to_string(10000 + i) +
                R"(,"ELEMENT_SET_NO":999,"REV_AT_EPOCH":50248,"BSTAR":0.00014445,)"
                R"("MEAN_MOTION_DOT":7.625e-5,"MEAN_MOTION_DDOT":0})";
    }
    return text + "\n]\n";
}

// A source that gives its text and then fails as a file would, after `failAt` bytes.
ReadBytes FailingAfter(std::string text, size_t failAt) {
    auto at = std::make_shared<size_t>(0);
    auto whole = std::make_shared<std::string>(std::move(text));
    return [=](char* buffer, size_t capacity) -> size_t {
        if (*at >= failAt)
            throw Failure(FailureKind::DeviceIoError, "BIG.XML");
        const size_t count = std::min({capacity, failAt - *at, whole->size() - *at});
        std::memcpy(buffer, whole->data() + *at, count);
        *at += count;
        return count;
    };
}

struct MadeCase {
    const char* name;
    BulletinFormat format;
    std::string text;
    size_t step;  // bytes a read gives at most
};

TEST(OmmReadAhead, GivesWhatTheReaderGivesInTurn) {
    const MadeCase cases[] = {
        {"CSV, every 7th passed over", BulletinFormat::OmmCsv, CsvBulletin(5000, 7), 1 << 20},
        {"CSV in reads of 100 bytes", BulletinFormat::OmmCsv, CsvBulletin(700, 3), 100},
        {"CSV, only the last passed over", BulletinFormat::OmmCsv, CsvBulletin(130, 130), 1 << 20},
        {"CSV, all passed over", BulletinFormat::OmmCsv, CsvBulletin(200, 1), 1 << 20},
        {"CSV, no records", BulletinFormat::OmmCsv, CsvBulletin(0, 0), 1 << 20},
        {"XML across many blocks", BulletinFormat::OmmXml, XmlBulletin(4000), 1 << 20},
        {"XML failing mid-file", BulletinFormat::OmmXml, XmlBulletin(3000, 2100), 1 << 20},
        {"XML failing at the first record", BulletinFormat::OmmXml, XmlBulletin(10, 0), 1 << 20},
        {"XML cut short", BulletinFormat::OmmXml, XmlBulletin(900).substr(0, 500000), 1 << 20},
        {"JSON held whole", BulletinFormat::OmmJson, JsonBulletin(6000), 1 << 20},
        {"JSON not closed", BulletinFormat::OmmJson, JsonBulletin(300).substr(0, 60000), 1 << 20},
    };
    for (const MadeCase& made : cases) {
        SCOPED_TRACE(made.name);
        const Seen inTurn = SeenInTurn(made.format, TextBytes(made.text, made.step));
        const Seen ahead = SeenAhead(made.format, TextBytes(made.text, made.step));
        EXPECT_EQ(ahead.ending, inTurn.ending);
        EXPECT_EQ(ahead.passedOver, inTurn.passedOver);
        ASSERT_EQ(ahead.sets.size(), inTurn.sets.size());
        EXPECT_TRUE(ahead == inTurn);
    }
}

// The fixtures above must show what they are for, or the comparison proves little.
TEST(OmmReadAhead, TheMadeBulletinsHoldWhatTheyAreFor) {
    const Seen passing = SeenInTurn(BulletinFormat::OmmCsv, TextBytes(CsvBulletin(5000, 7)));
    EXPECT_EQ(passing.sets.size(), 5000u - 5000u / 7u);
    EXPECT_EQ(passing.passedOver, "714 records passed over (no MEAN_MOTION)");
    const Seen failing = SeenInTurn(BulletinFormat::OmmXml, TextBytes(XmlBulletin(3000, 2100)));
    EXPECT_EQ(failing.sets.size(), 2100u);
    EXPECT_NE(failing.ending, "end");
}

TEST(OmmReadAhead, TheSharedOmmFilesGiveWhatTheReaderGivesInTurn) {
    const std::pair<const char*, BulletinFormat> files[] = {
        {"omm/celestrak-active-2026-07-10.csv", BulletinFormat::OmmCsv},
        {"omm/celestrak-last30-2025-05-08.xml", BulletinFormat::OmmXml},
        {"omm/celestrak-last30-2025-05-08.json", BulletinFormat::OmmJson},
        {"omm/cedarwud_celestrak-oneweb_2026-01-01.json", BulletinFormat::OmmJson},
        {"omm/iridium-2025-036.xml", BulletinFormat::OmmXml},
    };
    size_t found = 0;
    for (const auto& [name, format] : files) {
        const auto path = SharedBulletinPath(name);
        if (!path)
            continue;
        ++found;
        SCOPED_TRACE(name);
        const Seen inTurn = SeenInTurn(format, FileBytes(*path));
        EXPECT_GT(inTurn.sets.size(), 0u);
        EXPECT_TRUE(SeenAhead(format, FileBytes(*path)) == inTurn);
    }
    if (found == 0)
        GTEST_SKIP() << "the shared OMM files are not there";
}

// A file that fails to read mid-way gives the sets before the fault, then the
// failure as the file gave it.
TEST(OmmReadAhead, AReadFailureComesAfterTheSetsBeforeIt) {
    const std::string text = XmlBulletin(3000);
    const size_t failAt = text.size() / 2;
    const Seen inTurn = SeenInTurn(BulletinFormat::OmmXml, FailingAfter(text, failAt));
    const Seen ahead = SeenAhead(BulletinFormat::OmmXml, FailingAfter(text, failAt));
    EXPECT_EQ(inTurn.ending, "Device I/O error / BIG.XML");
    EXPECT_GT(inTurn.sets.size(), 1000u);
    EXPECT_TRUE(ahead == inTurn);
}

// Taking a few sets of a long file and going: the reader's thread is stopped
// wherever it stands, also in the middle of a file held whole.
TEST(OmmReadAhead, GoingAfterAFewSetsStopsTheReader) {
    const std::pair<BulletinFormat, std::string> files[] = {
        {BulletinFormat::OmmXml, XmlBulletin(20000)},
        {BulletinFormat::OmmJson, JsonBulletin(20000)},
        {BulletinFormat::OmmCsv, CsvBulletin(20000, 0)},
    };
    for (const auto& [format, text] : files) {
        const Seen first = SeenAhead(format, TextBytes(text), 3);
        EXPECT_EQ(first.sets.size(), 3u);
        EXPECT_EQ(first.ending, "stopped");
        EXPECT_TRUE(first.sets == SeenInTurn(format, TextBytes(text), 3).sets);
    }
}

// Asked to end while it waits for a file held whole: the request reaches the run.
TEST(OmmReadAhead, AnEndRequestedWhileWaitingEndsTheRun) {
    struct EndAtOnce final : EndCheck {
        int asked = 0;
        void Check() override {
            ++asked;
            throw EndRequested{15};
        }
    } ends;
    // More blocks than may wait for the reader, so the taker must wait for room.
    const std::string text = JsonBulletin(20000);
    ASSERT_GT(text.size(), 2u * 1024u * 1024u);
    OmmReadAhead reader(BulletinFormat::OmmJson, TextBytes(text), text.size(), ends);
    int signal = 0;
    try {
        reader.NextSet();
    } catch (const EndRequested& request) {
        signal = request.signal;
    }
    EXPECT_EQ(signal, 15);
    EXPECT_EQ(ends.asked, 1);
}

}  // namespace
}  // namespace velmo

namespace velmo {
namespace {

// A reader that refuses the file by its size alone has read none of it, however long the
// reader's thread takes to start.
TEST(OmmReadAhead, AFileRefusedByItsSizeIsNotRead) {
    NoEndCheck nothing;
    auto bytesRead = std::make_shared<size_t>(0);
    ReadBytes counted = [bytesRead, source = TextBytes(JsonBulletin(3000))](char* buffer,
                                                                            size_t capacity) {
        const size_t count = source(buffer, capacity);
        *bytesRead += count;
        return count;
    };
    OmmReadAhead reader(BulletinFormat::OmmJson, counted, OmmJsonReader::LargestFile + 1, nothing);
    std::string failure;
    try {
        reader.NextSet();
    } catch (const Failure& thrown) {
        failure = thrown.what();
    }
    EXPECT_EQ(failure, "JSON: file larger than 2 GiB");
    EXPECT_EQ(*bytesRead, 0u);
}

}  // namespace
}  // namespace velmo
