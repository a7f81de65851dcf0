// The XML, CSV and KVN readers stream: their peak memory does not grow with the
// number of records read. JSON is held once, at the size of the file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "elements/omm_reader.h"
#include "support/peak_memory.h"

namespace velmo {
namespace {

using testing::PeakGrowthOfWork;

// One streamed bulletin: `head` once, `record` over and over, then `tail`. Joined in that order
// they must make a well-formed file of `format`, for any number of records.
struct StreamCase {
    const char* name;
    BulletinFormat format;
    std::string head;
    std::string record;
    std::string tail;
};

// The 17 columns stand in the same order as the 17 values of the CSV record in Case, so a change
// to one must be made to the other.
const std::string CsvHeader =
    "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
    "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
    "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\n";

// Each record must give a full element set, because ReadAll counts sets, not records. XML is the
// default branch, so a format without a case of its own would be given XML text.
StreamCase Case(BulletinFormat format) {
    switch (format) {
        case BulletinFormat::OmmCsv:
            return {"CSV", format, CsvHeader,
                    "CALSPHERE 1,1964-063C,2026-07-10T03:44:00.383136,13.76647064,.00234977,"
                    "90.2216,72.3098,220.5925,303.3745,0,U,900,999,7458,.40393571E-3,.406E-5,0\n",
                    ""};
        // KVN has nothing around its records. Each copy opens with its own CCSDS_OMM_VERS line,
        // which parts it from the copy before.
        case BulletinFormat::OmmKvn:
            return {"KVN", format, "",
                    "CCSDS_OMM_VERS = 2.0\nOBJECT_NAME = CALSPHERE 1\nOBJECT_ID = 1964-063C\n"
                    "EPOCH = 2026-07-10T03:44:00.383136\nMEAN_MOTION = 13.76647064 [rev/day]\n"
                    "ECCENTRICITY = .00234977\nINCLINATION = 90.2216\nRA_OF_ASC_NODE = 72.3098\n"
                    "ARG_OF_PERICENTER = 220.5925\nMEAN_ANOMALY = 303.3745\nEPHEMERIS_TYPE = 0\n"
                    "NORAD_CAT_ID = 900\nREV_AT_EPOCH = 7458\nBSTAR = .40393571E-3\n"
                    "MEAN_MOTION_DOT = .406E-5\nMEAN_MOTION_DDOT = 0\n",
                    ""};
        default:
            return {"XML", format, "<?xml version=\"1.0\"?>\n<ndm>\n",
                    "<omm><body><segment><OBJECT_NAME>CALSPHERE 1</OBJECT_NAME>"
                    "<OBJECT_ID>1964-063C</OBJECT_ID><EPOCH>2026-07-10T03:44:00.383136</EPOCH>"
                    "<MEAN_MOTION>13.76647064</MEAN_MOTION><ECCENTRICITY>.00234977</ECCENTRICITY>"
                    "<INCLINATION>90.2216</INCLINATION><RA_OF_ASC_NODE>72.3098</RA_OF_ASC_NODE>"
                    "<ARG_OF_PERICENTER>220.5925</ARG_OF_PERICENTER>"
                    "<MEAN_ANOMALY>303.3745</MEAN_ANOMALY><EPHEMERIS_TYPE>0</EPHEMERIS_TYPE>"
                    "<NORAD_CAT_ID>900</NORAD_CAT_ID><REV_AT_EPOCH>7458</REV_AT_EPOCH>"
                    "<BSTAR>.40393571E-3</BSTAR><MEAN_MOTION_DOT>.406E-5</MEAN_MOTION_DOT>"
                    "<MEAN_MOTION_DDOT>0</MEAN_MOTION_DDOT></segment></body></omm>\n",
                    "</ndm>\n"};
    }
}

// The head, `count` copies of the record and the tail, made as they are read.
ReadBytes Repeated(const StreamCase& c, long count) {
    // `text` is the piece now being given and `at` the next byte of it to give. Only one copy of
    // the record is held here however large `left` is, so the source adds nothing that grows to
    // the measured peak.
    struct Stream {
        std::string text;
        size_t at = 0;
        long left;
        int part = 0;  // 0 head, 1 records, 2 tail, 3 ended
    };
    // The position lives behind a shared pointer, so copies of the lambda go on from the same
    // place, and the lambda can move it on without being mutable. The case is captured by value,
    // so the reader may outlive the caller's StreamCase.
    auto stream = std::make_shared<Stream>(Stream{c.head, 0, count, 0});
    return [stream, c](char* buffer, size_t capacity) {
        Stream& s = *stream;
        // This is a loop because a piece may be empty: KVN has an empty head and tail, CSV an
        // empty tail. With a single step such a piece would give 0 bytes before the data is done,
        // and 0 is what the ended stream gives.
        while (s.at == s.text.size() && s.part < 3) {
            s.at = 0;
            if (s.part == 1 && s.left > 0) {
                --s.left;
                s.text = c.record;
            } else {
                // Entering part 1 leaves the text empty, so the next turn of the loop takes the
                // first record and counts it. With a count of 0 that turn goes straight on to the
                // tail.
                ++s.part;
                s.text = s.part == 1 ? "" : s.part == 2 ? c.tail : "";
            }
        }
        // One read never crosses from one piece into the next. A piece longer than `capacity` is
        // given over several reads.
        size_t given = std::min(capacity, s.text.size() - s.at);
        std::memcpy(buffer, s.text.data() + s.at, given);
        s.at += given;
        return given;
    };
}

// Reads the whole stream into one reused ElementSet. The count is checked because a reader that
// stopped early would also show a small peak; the exception makes such a read fail instead of
// being measured.
void ReadAll(const StreamCase& c, long count) {
    OmmReader reader(c.format, Repeated(c, count));
    long sets = 0;
    ElementSet set;
    while (reader.NextSet(set))
        ++sets;
    if (sets != count)
        throw std::runtime_error("the reader did not give every set");
}

class StreamingTest : public ::testing::TestWithParam<BulletinFormat> {};

TEST_P(StreamingTest, PeakMemoryStaysFlatFromTenThousandToTwoHundredThousandRecords) {
    // AddressSanitizer keeps freed blocks aside before they are used again, so the resident size
    // would follow what was allocated over time, not what the reader holds.
    if (testing::MemoryIsSanitized)
        GTEST_SKIP() << "resident memory under AddressSanitizer counts its quarantine";
    constexpr long Small = 10'000;
    constexpr long Large = 200'000;
    const StreamCase c = Case(GetParam());
    std::optional<long> small = PeakGrowthOfWork([&c] { ReadAll(c, Small); });
    std::optional<long> large = PeakGrowthOfWork([&c] { ReadAll(c, Large); });
    // An empty result ends the test here, before either optional is dereferenced below.
    ASSERT_TRUE(small && large) << c.name << ": a read failed, or the peak could not be measured";
    // The extra input in KB. A CSV record is 145 bytes, so 145 * 190000 / 1024 gives 26904 KB, and
    // the peak may rise by less than a twentieth of that, 1345 KB. A reader that kept even a small
    // part of each record would go over.
    const long growthKb = static_cast<long>(c.record.size()) * (Large - Small) / 1024;
    EXPECT_LT(*large - *small, growthKb / 20)
        << c.name << ": peak rose " << *small << " KB for " << Small << " records, " << *large
        << " KB for " << Large << " (the records are " << growthKb << " KB more)";
}

// The last argument names each test after its format. GoogleTest wants such names unique and made
// of letters, digits and underscores, which limits what `name` in Case may hold.
INSTANTIATE_TEST_SUITE_P(Formats, StreamingTest,
                         ::testing::Values(BulletinFormat::OmmCsv, BulletinFormat::OmmXml,
                                           BulletinFormat::OmmKvn),
                         [](const auto& param) { return std::string(Case(param.param).name); });

// XML records whose every field reaches the longest kept text leave no room held
// behind them, wherever they fall among the records read at once: each read here
// gives one more short record than the last before one such long record, so that
// the long ones come at every place in turn. Reading 70 peaks as reading 4 does.
TEST(XmlLongFieldsTest, RecordsOfLongFieldsKeepNoRoomBehindThem) {
    if (testing::MemoryIsSanitized)
        GTEST_SKIP() << "resident memory under AddressSanitizer counts its quarantine";
    std::string longRecord = "<omm><body><segment>";
    // Goes through the field enumeration by index, so a field added to it joins the long record
    // without a change here.
    for (size_t i = 0; i < OmmFieldCount; ++i) {
        std::string name(OmmFieldName(static_cast<OmmField>(i)));
        longRecord += "<" + name + ">" + std::string(OmmLongestField, '7') + "</" + name + ">";
    }
    longRecord += "</segment></body></omm>\n";
    const std::string shortRecord = "<omm><OBJECT_NAME>A</OBJECT_NAME></omm>\n";
    // Gives the peak growth for a file of `reads` record pieces, or nothing if the work failed.
    // Piece n is n short records and then one long one.
    auto readAll = [&](int reads) {
        return PeakGrowthOfWork([&, reads] {
            int piece = -1;  // -1 the head, then the pieces, then the tail
            std::string text = "<ndm>\n";
            size_t at = 0;
            auto read = [&](char* buffer, size_t capacity) -> size_t {
                // A single check is enough here, unlike in Repeated, because no piece is empty:
                // each one holds the long record or the closing tag.
                if (at == text.size()) {
                    // For 4 reads, pieces 0 to 3 hold records, piece 4 is the closing tag, and
                    // from 5 on the source gives 0 bytes.
                    if (++piece > reads)
                        return 0;
                    text = piece == reads ? "</ndm>\n" : "";
                    for (int i = 0; i < piece && piece < reads; ++i)
                        text += shortRecord;
                    if (piece < reads)
                        text += longRecord;
                    at = 0;
                }
                size_t given = std::min(capacity, text.size() - at);
                std::memcpy(buffer, text.data() + at, given);
                at += given;
                return given;
            };
            // The source refers to `piece`, `text` and `at` by reference, so they are declared
            // before the reader and outlive it.
            OmmReader reader(BulletinFormat::OmmXml, read);
            ElementSet set;
            // No set comes out, so the loop only drives the reader to the end. The count below
            // then proves that all records were seen: 1 + 2 + 3 + 4 = 10 for 4 reads, and 70 * 71
            // / 2 = 2485 for 70.
            while (reader.NextSet(set)) {
            }
            // Every record is passed over (no epoch, or no numbers), and counted.
            if (reader.PassedOver().count != static_cast<uint64_t>(reads * (reads + 1) / 2))
                throw std::runtime_error("the reader did not read every record");
        });
    };
    std::optional<long> few = readAll(4);
    std::optional<long> many = readAll(70);
    ASSERT_TRUE(few && many) << "a read failed, or the peak could not be measured";
    EXPECT_LT(*many - *few, 4 * 1024)
        << "peak " << *few << " KB for 4 reads, " << *many << " KB for 70";
}

// JSON is held whole, once: from a pipe (size unknown) as from a file of known size,
// the peak is the file and a small, fixed room more, not room that doubles or a
// second copy.
TEST(JsonHoldingTest, PeakMemoryIsTheFileAndSixteenMebibytesAtMost) {
    if (testing::MemoryIsSanitized)
        GTEST_SKIP() << "resident memory under AddressSanitizer counts its quarantine";
    constexpr long Records = 100'000;
    const std::string record =
        "{\"OBJECT_NAME\":\"CALSPHERE 1\",\"OBJECT_ID\":\"1964-063C\",\"EPOCH\":"
        "\"2026-07-10T03:44:00.383136\",\"MEAN_MOTION\":13.76647064,\"ECCENTRICITY\":"
        "0.00234977,\"INCLINATION\":90.2216,\"RA_OF_ASC_NODE\":72.3098,\"ARG_OF_PERICENTER\":"
        "220.5925,\"MEAN_ANOMALY\":303.3745,\"EPHEMERIS_TYPE\":0,\"NORAD_CAT_ID\":900,"
        "\"REV_AT_EPOCH\":7458,\"BSTAR\":0.00040393571,\"MEAN_MOTION_DOT\":4.06e-6,"
        "\"MEAN_MOTION_DDOT\":0},\n";
    // Every repeated record ends in a comma and a line end. The tail is one more record with those
    // two characters replaced by the closing bracket and a line end, so the array has no comma too
    // many.
    const StreamCase c{"JSON", BulletinFormat::OmmJson, "[", record,
                       record.substr(0, record.size() - 2) + "]\n"};
    // One byte for the opening bracket, then Records + 1 pieces of equal length, as the tail is
    // exactly as long as a record. This must be the true length of the stream, since the second
    // round passes it to the reader.
    const uint64_t size = 1 + record.size() * (Records + 1);
    for (std::optional<uint64_t> said :
         {std::optional<uint64_t>(), std::optional<uint64_t>(size)}) {
        std::optional<long> growth = PeakGrowthOfWork([&] {
            OmmReader reader(c.format, Repeated(c, Records), said);
            long sets = 0;
            ElementSet set;
            while (reader.NextSet(set))
                ++sets;
            if (sets != Records + 1)
                throw std::runtime_error("the reader did not give every set");
        });
        ASSERT_TRUE(growth) << "a read failed, or the peak could not be measured";
        // A record is 371 bytes, so the file is 36230 KB and the bound 52614 KB. A second whole
        // copy would bring the peak to at least 72460 KB.
        const long boundKb = static_cast<long>(size / 1024) + 16 * 1024;
        EXPECT_LE(*growth, boundKb) << (said ? "with" : "without") << " the size: " << *growth
                                    << " KB for a file of " << size / 1024 << " KB";
    }
}

}  // namespace
}  // namespace velmo
