// The OMM readers stay within bounds: every set before a fault is given, fields are
// cut at OmmLongestField characters with memory flat however long they are, XML
// refuses entity declarations and markup beyond its parser's budget, JSON refuses a
// file larger than its limit, skips unused values without converting them and looks
// for an end request as it walks the records it holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elements/omm_json_reader.h"
#include "elements/omm_reader.h"
#include "platform/failure.h"
#include "support/failure_of.h"
#include "support/omm_records.h"
#include "support/omm_sources.h"
#include "support/peak_memory.h"
#include "support/scripted_end_check.h"

namespace velmo {
namespace {

using testing::AllSets;
using testing::TextBytes;

// One record's fields, by key, as the fixtures below write them in every format.
struct Field {
    const char* key;
    // Written as it stands by the functions below, with no escaping, so it must hold no character
    // that one of the formats gives a meaning to, such as a comma, a quote or "<".
    std::string value;
};

// Enough fields for a good set in every format. OBJECT_NAME must stay first and OBJECT_ID second:
// LongFieldCases cuts the written records at these two to put a long name in place of the short
// one.
std::vector<Field> IssFields(const std::string& epoch = "2025-05-07T12:15:46.608768") {
    return {{"OBJECT_NAME", "ISS (ZARYA)"},
            {"OBJECT_ID", "1998-067A"},
            {"EPOCH", epoch},
            {"MEAN_MOTION", "15.49392895"},
            {"ECCENTRICITY", ".0002315"},
            {"INCLINATION", "51.6346"},
            {"RA_OF_ASC_NODE", "148.5519"},
            {"ARG_OF_PERICENTER", "86.8352"},
            {"MEAN_ANOMALY", "273.2901"},
            {"EPHEMERIS_TYPE", "0"},
            {"NORAD_CAT_ID", "25544"},
            {"REV_AT_EPOCH", "50248"},
            {"BSTAR", ".14445E-3"},
            {"MEAN_MOTION_DOT", ".7625E-4"},
            {"MEAN_MOTION_DDOT", "0"}};
}

// A record takes exactly one line, which the line numbers expected in XML failures count on. The
// fields stand directly in the segment, without the metadata and data levels around them.
std::string XmlRecord(const std::vector<Field>& fields) {
    std::string text = "<omm><body><segment>";
    for (const Field& field : fields)
        text += std::string("<") + field.key + ">" + field.value + "</" + field.key + ">";
    return text + "</segment></body></omm>\n";
}

// The version line starts a new record, so records can follow each other with nothing between
// them.
std::string KvnRecord(const std::vector<Field>& fields) {
    std::string text = "CCSDS_OMM_VERS = 2.0\n";
    for (const Field& field : fields)
        text += std::string(field.key) + " = " + field.value + "\n";
    return text;
}

// All values are written as strings, numbers too. The closing brace is the last character, so a
// test can drop it and append more fields.
std::string JsonRecord(const std::vector<Field>& fields) {
    std::string text = "{";
    // The text already holds the opening brace, so a length above 1 means that a field has been
    // written and a comma is due.
    for (const Field& field : fields)
        text += std::string(text.size() > 1 ? "," : "") + "\"" + field.key + "\":\"" + field.value +
                "\"";
    return text + "}";
}

// Rows carry no keys, so each row under this header must list its fields in the same order.
std::string CsvHeader(const std::vector<Field>& fields) {
    std::string text;
    for (const Field& field : fields)
        text += std::string(text.empty() ? "" : ",") + field.key;
    return text + "\n";
}

std::string CsvRow(const std::vector<Field>& fields, bool quoted) {
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i)
        text += (i > 0 ? "," : "") + (quoted ? "\"" + fields[i].value + "\"" : fields[i].value);
    return text + "\n";
}

struct FormatCase {
    const char* name;
    BulletinFormat format;
    bool quoted = false;  // CSV values in quotes, as Space-Track writes them
};

// CSV stands here twice, since a value in quotes ends at its quote and a plain one at the comma or
// line end; a limit must hold for both.
const FormatCase Formats[] = {
    {"XML", BulletinFormat::OmmXml},
    {"KVN", BulletinFormat::OmmKvn},
    {"JSON", BulletinFormat::OmmJson},
    {"CSV", BulletinFormat::OmmCsv},
    {"quoted CSV", BulletinFormat::OmmCsv, true},
};

// A file of the records in one format.
std::string FileOf(const FormatCase& format, const std::vector<std::vector<Field>>& records) {
    std::string text;
    switch (format.format) {
        case BulletinFormat::OmmXml:
            text = "<ndm>\n";
            for (const auto& record : records)
                text += XmlRecord(record);
            return text + "</ndm>\n";
        case BulletinFormat::OmmKvn:
            for (const auto& record : records)
                text += KvnRecord(record);
            return text;
        case BulletinFormat::OmmJson:
            text = "[";
            // The opening bracket is already there, so only a record after the first gets a comma
            // before it.
            for (const auto& record : records)
                text += (text.size() > 1 ? ",\n" : "") + JsonRecord(record);
            return text + "]\n";
        default:
            // The header comes from the first record: for CSV the list must not be empty, and the
            // other records must have the same keys in the same order.
            text = CsvHeader(records.front());
            for (const auto& record : records)
                text += CsvRow(record, format.quoted);
            return text;
    }
}

struct Reading {
    std::vector<ElementSet> sets;
    PassedOverRecords passedOver;
};

// Reads to the end and lets a failure through to the caller, in which case the sets read so far
// are lost; a test that wants them runs its own loop.
Reading ReadAll(BulletinFormat format, ReadBytes read) {
    OmmReader reader(format, std::move(read));
    Reading reading;
    ElementSet set;
    while (reader.NextSet(set))
        reading.sets.push_back(set);
    // Asked for after the last set, so that records passed over at the end of the file are counted
    // too.
    reading.passedOver = reader.PassedOver();
    return reading;
}

TEST(OmmReaderLimitsTest, XmlGivesEveryGoodSetBeforeAFault) {
    constexpr size_t Good = 3000;
    std::string text = "<ndm>\n";
    for (size_t i = 0; i < Good; ++i)
        text += XmlRecord(IssFields());
    text += "<omm><EPOCH>1</EPOCHS></omm></ndm>\n";
    // Large and small reads split the text at different places; neither the count of sets nor the
    // reported line may depend on that.
    for (size_t step : {size_t{1} << 20, size_t{4096}}) {
        OmmReader reader(BulletinFormat::OmmXml, TextBytes(text, step));
        // Kept outside the lambda, so that the count survives the failure that ends the loop.
        size_t sets = 0;
        std::string failure = testing::FailureOf([&] {
            ElementSet set;
            while (reader.NextSet(set))
                ++sets;
        });
        EXPECT_EQ(sets, Good) << "reads of " << step;
        EXPECT_EQ(failure, "XML: mismatched tag at line 3002") << "reads of " << step;
    }
}

// An epoch of exactly OmmLongestField characters is read whole (decimals of the second
// past the twelfth do not matter), so a character after them is cut off unseen, while
// one at the last place kept makes the epoch no date.
TEST(OmmReaderLimitsTest, EachFormatCutsAFieldAtTheLongestFieldLength) {
    std::string epoch = "2025-05-07T12:15:46.608768";
    // Zeros after the decimals leave the time unchanged. The longest length must be at least the
    // 26 characters already there, or the subtraction would wrap around.
    epoch.append(OmmLongestField - epoch.size(), '0');
    std::string lastKeptWrong = epoch;
    lastKeptWrong.back() = 'x';
    for (const FormatCase& format : Formats) {
        // The x is one character past the longest length. The second record has the plain epoch,
        // so equal days show that the cut one was read as the same time, and its presence shows
        // that the reader found the next record after the cut.
        Reading cut = ReadAll(format.format,
                              TextBytes(FileOf(format, {IssFields(epoch + "x"), IssFields()})));
        ASSERT_EQ(cut.sets.size(), 2u) << format.name << ": " << cut.passedOver.firstReason;
        EXPECT_EQ(cut.sets[0].EpochDay, cut.sets[1].EpochDay) << format.name;
        // Here the x is the last character kept, so the record must be passed over. This fails if
        // a reader cuts one character too early, which the first file alone would not show.
        Reading wrong =
            ReadAll(format.format, TextBytes(FileOf(format, {IssFields(lastKeptWrong)})));
        EXPECT_TRUE(wrong.sets.empty()) << format.name;
        EXPECT_EQ(wrong.passedOver.firstReason, "EPOCH not a date") << format.name;
    }
}

// The head, `count` bytes of `filler` and the tail, made as they are read, so a field
// of any length costs the test no memory.
ReadBytes LongFieldBytes(std::string head, char filler, size_t count, std::string tail) {
    struct Stream {
        std::string head;
        size_t fill;
        std::string tail;
        // Position in the head, filler and tail taken as one text: with a head of 10 bytes and a
        // filler of 100, the tail starts at 110.
        size_t at = 0;
    };
    // Shared, so that copies of the returned function go on from one position instead of each
    // starting again at the head.
    auto stream = std::make_shared<Stream>(Stream{std::move(head), count, std::move(tail)});
    return [stream, filler](char* buffer, size_t capacity) {
        Stream& s = *stream;
        const size_t total = s.head.size() + s.fill + s.tail.size();
        size_t given = 0;
        // One call may run from the head through the filler into the tail, so a read comes out
        // short only where the text ends, and once all is given it returns 0.
        while (given < capacity && s.at < total) {
            size_t n;
            if (s.at < s.head.size()) {
                n = std::min(capacity - given, s.head.size() - s.at);
                std::memcpy(buffer + given, s.head.data() + s.at, n);
            } else if (s.at < s.head.size() + s.fill) {
                // The filler is never stored: each call writes just the stretch that fits the
                // buffer.
                n = std::min(capacity - given, s.head.size() + s.fill - s.at);
                std::memset(buffer + given, filler, n);
            } else {
                size_t from = s.at - s.head.size() - s.fill;
                n = std::min(capacity - given, s.tail.size() - from);
                std::memcpy(buffer + given, s.tail.data() + from, n);
            }
            given += n;
            s.at += n;
        }
        return given;
    };
}

// LongFieldBytes puts the filler between head and tail, as many times as the test asks for.
struct LongFieldCase {
    const char* name;
    BulletinFormat format;
    std::string head;  // up to the long field's text
    char filler;
    std::string tail;  // the rest of its record, then a good record
};

// Each case holds exactly two good records around or including the long field, so a reading that
// gives two sets has lost neither the record with the long field nor the one beside it.
std::vector<LongFieldCase> LongFieldCases() {
    const std::vector<Field> iss = IssFields();
    std::vector<Field> withComment = iss;
    // The unused column goes first, so that a row is the long text, a comma and then an ordinary
    // row.
    withComment.insert(withComment.begin(), {"COMMENT", ""});
    const std::string csvHeader = CsvHeader(withComment);
    const std::string csvRest = CsvRow(iss, false);
    const std::string quotedRest = CsvRow(iss, true);
    std::string xmlRest = XmlRecord(iss);
    // Starts at the closing tag of the name, since the head of the case has already opened it and
    // written "ISS".
    xmlRest = xmlRest.substr(xmlRest.find("</OBJECT_NAME>"));
    std::string kvnRest = KvnRecord(iss);
    // Drops the version and name lines but keeps the line end before OBJECT_ID, which is what ends
    // the long name.
    kvnRest = kvnRest.substr(kvnRest.find("\nOBJECT_ID"));
    // In the CSV cases with the extra column the second row starts with a bare comma, or with two
    // quotes and a comma, which is an empty COMMENT. The KVN line without a key has no "=", and
    // the version line after it starts the second record.
    return {
        {"CSV, a column no set uses", BulletinFormat::OmmCsv, csvHeader, 'c',
         "," + csvRest + "," + csvRest},
        {"CSV, OBJECT_NAME", BulletinFormat::OmmCsv, CsvHeader(iss) + "ISS", 'Z',
         csvRest.substr(csvRest.find(',')) + csvRest},
        {"quoted CSV, a column no set uses", BulletinFormat::OmmCsv, csvHeader + "\"", 'c',
         "\"," + quotedRest + "\"\"," + quotedRest},
        {"KVN, OBJECT_NAME", BulletinFormat::OmmKvn, "CCSDS_OMM_VERS = 2.0\nOBJECT_NAME = ISS", 'Z',
         kvnRest + KvnRecord(iss)},
        {"KVN, a line without a key", BulletinFormat::OmmKvn, KvnRecord(iss) + "COMMENT ", 'c',
         "\n" + KvnRecord(iss)},
        {"XML, OBJECT_NAME", BulletinFormat::OmmXml, "<ndm><omm><body><segment><OBJECT_NAME>ISS",
         'Z', xmlRest + XmlRecord(iss) + "</ndm>"},
        {"XML, text outside fields", BulletinFormat::OmmXml, "<ndm>" + XmlRecord(iss) + "<COMMENT>",
         'c', "</COMMENT>" + XmlRecord(iss) + "</ndm>"},
    };
}

TEST(OmmReaderLimitsTest, AFieldOfAnyLengthKeepsMemoryFlatAndTheRecordsAfterIt) {
    // A sanitized build gets a shorter field, as its memory is not measured below.
    const size_t length = testing::MemoryIsSanitized ? size_t{4} << 20 : size_t{96} << 20;
    for (const LongFieldCase& c : LongFieldCases()) {
        auto work = [&c, length] {
            Reading reading = ReadAll(c.format, LongFieldBytes(c.head, c.filler, length, c.tail));
            // Throwing turns a wrong count into a failed piece of work, which both ways of running
            // it below report.
            if (reading.sets.size() != 2)
                throw std::runtime_error(std::to_string(reading.sets.size()) + " sets, " +
                                         reading.passedOver.firstReason);
        };
        // Here the test checks just that both records are read, without a bound on memory.
        if (testing::MemoryIsSanitized) {
            EXPECT_NO_THROW(work()) << c.name;
            continue;
        }
        std::optional<long> growth = testing::PeakGrowthOfWork(work);
        ASSERT_TRUE(growth) << c.name << ": the reading failed or could not be measured";
        // The bound is 8 MiB, counted in KB, against a field of 96 MiB: a reader that gathered the
        // whole field before cutting it would go far past it.
        EXPECT_LT(*growth, 8 * 1024) << c.name << ": the peak rose " << *growth
                                     << " KB for a field of " << (length >> 20) << " MiB";
    }
}

TEST(OmmReaderLimitsTest, XmlRefusesEntityDeclarations) {
    const std::string record = XmlRecord(IssFields());
    // The cases are a general entity, a parameter entity, an external one and nested ones. In the
    // last, a is 10 characters, b ten times a and c ten times b, so the two uses of c would grow
    // to 2000 characters; the failure must come at the declaration instead.
    const std::pair<std::string, const char*> cases[] = {
        {"<!DOCTYPE ndm [\n<!ENTITY name \"ISS\">\n]>\n<ndm>" + record + "</ndm>",
         "XML: entity declaration refused at line 2"},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE ndm [<!ENTITY % p \"x\">]><ndm/>",
         "XML: entity declaration refused at line 2"},
        {"<!DOCTYPE ndm [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><ndm>&e;</ndm>",
         "XML: entity declaration refused at line 1"},
        {"<!DOCTYPE ndm [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><ndm><omm><OBJECT_NAME>&c;&c;"
         "</OBJECT_NAME></omm></ndm>",
         "XML: entity declaration refused at line 1"},
    };
    for (const auto& [text, message] : cases) {
        // Reads of 7 bytes split each declaration over several reads, so it must be recognised
        // across their borders.
        EXPECT_EQ(testing::FailureOf([&] { AllSets(BulletinFormat::OmmXml, TextBytes(text, 7)); }),
                  message)
            << text;
    }
    // A document type without entities is no fault.
    EXPECT_EQ(AllSets(BulletinFormat::OmmXml,
                      TextBytes("<!DOCTYPE ndm [<!ELEMENT ndm ANY>]>\n<ndm>" + record + "</ndm>"))
                  .size(),
              1u);
}

// A long text is accepted, as the cases of LongFieldCases show, but an attribute value or a
// comment of 64 MiB is not, nor are tags nested a million deep.
TEST(OmmReaderLimitsTest, XmlMarkupBeyondTheParsersBudgetIsAFaultAfterTheSetsBeforeIt) {
    const std::string before = "<ndm>" + XmlRecord(IssFields());
    const LongFieldCase cases[] = {
        {"an attribute value", BulletinFormat::OmmXml, before + "<omm note=\"", 'a', "\"/></ndm>"},
        {"a comment", BulletinFormat::OmmXml, before + "<!--", 'a', "--></ndm>"},
    };
    for (const LongFieldCase& c : cases) {
        auto work = [&c] {
            OmmReader reader(c.format, LongFieldBytes(c.head, c.filler, size_t{64} << 20, c.tail));
            ElementSet set;
            // The good record must come out before the fault. Any other exception here, or none,
            // makes the comparison of messages fail.
            if (!reader.NextSet(set))
                throw std::runtime_error("no set before the fault");
            reader.NextSet(set);
        };
        EXPECT_EQ(testing::FailureOf(work), "XML: markup too long or nested too deep at line 2")
            << c.name;
    }
    // A million open tags on one line, none of them closed: about 3 MB, so it is the depth rather
    // than the length of a single tag that is tried.
    std::string deep = before;
    for (int i = 0; i < 1'000'000; ++i)
        deep += "<a>";
    EXPECT_EQ(testing::FailureOf([&] { AllSets(BulletinFormat::OmmXml, TextBytes(deep)); }),
              "XML: markup too long or nested too deep at line 2");
}

TEST(OmmReaderLimitsTest, JsonSkipsUnusedNumbersOfAnySizeAndPassesOverUsedOnesOutOfRange) {
    // Thirty digits, where the largest unsigned 64-bit integer has twenty. The 1e400 below is
    // likewise beyond a double, which ends near 1.8E308.
    const std::string huge = "123456789012345678901234567890";
    std::string good = JsonRecord(IssFields());
    // Without its closing brace the record can take more fields. BSTAR and NORAD_CAT_ID are in it
    // already, so the appended ones repeat the key, and the reasons expected below show that the
    // later value counts.
    good.pop_back();
    const std::string text =
        "[" + good + ",\"ELEMENT_SET_NO\":1e400,\"RCS\":-1e400,\"GP_ID\":" + huge +
        ",\"EXTRA\":{\"A\":[1e400," + huge + "E99999]}}," + good + ",\"BSTAR\":1e400}," + good +
        ",\"NORAD_CAT_ID\":" + huge + "}," + good + "}]";
    // Of the four records, the first has numbers out of range just where they are skipped and the
    // last has none, so these two give sets; the second and third are passed over.
    Reading reading = ReadAll(BulletinFormat::OmmJson, TextBytes(text, 13));
    ASSERT_EQ(reading.sets.size(), 2u);
    EXPECT_EQ(reading.passedOver.count, 2u);
    EXPECT_EQ(reading.passedOver.firstReason, "BSTAR out of range");
    // Only the first reason is kept, and above that was BSTAR's, so the catalog number is tried
    // again in a file of its own.
    Reading number = ReadAll(BulletinFormat::OmmJson,
                             TextBytes("[" + good + ",\"NORAD_CAT_ID\":" + huge + "}]"));
    EXPECT_EQ(number.passedOver.firstReason, "NORAD_CAT_ID out of range");
}

struct JsonFaultCase {
    const char* name;
    const char* text;
};

// Without a pass over the whole file, a fault anywhere is still found.
TEST(OmmReaderLimitsTest, JsonFaultsAnywhereAreStillFound) {
    // Many of the faults sit in the field A, which no set uses, so they are found only if skipped
    // values are still checked for their form.
    const JsonFaultCase cases[] = {
        {"a bad word in a field no set uses", R"([{"A":tru}])"},
        {"a number cut short", R"([{"A":1.}])"},
        {"a number with two points", R"([{"A":[1.2.3]}])"},
        {"a bad escape", R"([{"A":"\x"}])"},
        {"a bad escape in a key", R"([{"\q":1}])"},
        {"a comma before the end", R"([{"A":1},])"},
        {"a comma alone", R"([,])"},
        {"brackets crossed", R"([{"A":[1}]}])"},
        {"text after the array", R"([{"A":1}] x)"},
        {"two objects", R"({"A":1} {"B":2})"},
        {"a bad value in the array", R"([{"A":1}, nul])"},
        {"a string left open", R"([{"A":"x])"},
        {"a control character in a string", "[{\"A\":\"a\x01\"}]"},
        {"bytes that are not UTF-8", "[{\"A\":\"\xff\"}]"},
        {"an object left open", R"([{"A":{"B":1})"},
        {"blanks only", " \n"},
    };
    for (const JsonFaultCase& c : cases) {
        std::string failure =
            testing::FailureOf([&] { AllSets(BulletinFormat::OmmJson, TextBytes(c.text)); });
        // Just the prefix is compared, since the rest of the message differs from fault to fault.
        EXPECT_TRUE(failure.starts_with("JSON: ")) << c.name << ": " << failure;
    }
    // The brackets are all closed again, so nothing but the depth is wrong.
    std::string deep(3000, '[');
    EXPECT_EQ(testing::FailureOf([&] {
                  AllSets(BulletinFormat::OmmJson,
                          TextBytes("[{\"A\":" + deep + std::string(3000, ']') + "}]"));
              }),
              "JSON: The JSON document was too deep (too many nested objects and arrays)");
}

// A file larger than the limit is refused before more than the limit is held: at once
// when its size is known, else as soon as the bytes read pass the limit.
TEST(OmmReaderLimitsTest, JsonRefusesAFileLargerThanItsLimit) {
    constexpr uint64_t Limit = 1 << 20;
    // An array of blanks, which holds no records. The two brackets count towards the size, so it
    // must be at least 2.
    auto padded = [](uint64_t size) {
        return "[" + std::string(static_cast<size_t>(size) - 2, ' ') + "]";
    };
    auto read = [](OmmJsonReader& reader) {
        OmmRecord record;
        while (testing::NextRecordCopy(reader, record)) {
        }
    };
    {
        // A file of exactly the limit is accepted. Its size is not told, so the reader has to find
        // it out by reading.
        OmmJsonReader reader(TextBytes(padded(Limit)), std::nullopt, Limit);
        EXPECT_EQ(testing::FailureOf([&] { read(reader); }), "no failure");
    }
    uint64_t given = 0;
    // Never reports an end, so only the limit can stop the reading. It counts the bytes of each
    // buffer offered, all of which it fills.
    ReadBytes endless = [&given](char* buffer, size_t capacity) {
        std::memset(buffer, ' ', capacity);
        given += capacity;
        return capacity;
    };
    OmmJsonReader streamed(endless, std::nullopt, Limit);
    EXPECT_EQ(testing::FailureOf([&] { read(streamed); }), "JSON: file larger than 1 MiB");
    // One byte past the limit is enough to know that the file is too large, so the reader must not
    // ask for more than that in total.
    EXPECT_LE(given, Limit + 1);

    bool asked = false;
    ReadBytes untouched = [&asked](char*, size_t) {
        asked = true;
        return size_t{0};
    };
    // With its size told and one byte above the default limit, the file must be refused without a
    // single call to its source.
    OmmJsonReader sized(untouched, OmmJsonReader::LargestFile + 1);
    EXPECT_EQ(testing::FailureOf([&] { read(sized); }), "JSON: file larger than 2 GiB");
    EXPECT_FALSE(asked) << "a file of known size was read before it was refused";
}

// A type of its own, related to no other exception, so that a test can tell the end request from a
// failure of the reading.
struct EndAsked {};

TEST(OmmReaderLimitsTest, JsonWalkOverTheHeldFileLooksForAnEndRequest) {
    constexpr size_t Records = 5000;
    std::vector<std::vector<Field>> records(Records, IssFields());
    const FormatCase json{"JSON", BulletinFormat::OmmJson};
    // Looks for an end request as the terminal does: throws once it is told to.
    bool endWanted = false;
    // Declared before the reader, which holds its address, and so destroyed after it.
    testing::ScriptedEndCheck ends;
    ends.answer = [&] {
        if (endWanted)
            throw EndAsked{};
    };
    OmmReader reader(BulletinFormat::OmmJson, TextBytes(FileOf(json, records)), std::nullopt,
                     &ends);
    ElementSet set;
    ASSERT_TRUE(reader.NextSet(set));
    // Switched on after the first set, so the request can be noticed only while the reader walks
    // the records that remain.
    endWanted = true;
    size_t more = 0;
    bool ended = false;
    try {
        while (reader.NextSet(set))
            ++more;
    } catch (const EndAsked&) {
        ended = true;
    }
    EXPECT_TRUE(ended) << "the walk over " << Records << " records never looked";
    // The reader need not look before each set, so up to seven more may come, out of the 4999 that
    // are left.
    EXPECT_LT(more, 8u) << "sets given after the end was asked for";
}

// One record whose unused field holds a long array: the end request is looked for in
// the walk of that record, and what the end check throws comes out as it was thrown;
// a walk that is not told to end gives the record after walking the whole array.
TEST(OmmReaderLimitsTest, JsonWalkInsideOneRecordLooksForAnEndRequest) {
    constexpr size_t Values = 20000;
    std::string values;
    // Gives "[0,0,0" and so on; the closing bracket is in the text below.
    for (size_t i = 0; i < Values; ++i)
        values += i == 0 ? "[0" : ",0";
    const std::string text =
        R"([{"OBJECT_NAME":"LONG","EXTRA":)" + values + R"(]},{"OBJECT_NAME":"NEXT"}])";
    for (const bool endWanted : {true, false}) {
        testing::ScriptedEndCheck ends;
        ends.answer = [&] {
            if (endWanted)
                throw EndAsked{};
        };
        // The limit is the default one, written out to reach the end check after it.
        OmmJsonReader reader(TextBytes(text), text.size(), OmmJsonReader::LargestFile, &ends);
        OmmFieldTexts texts{};
        if (endWanted) {
            EXPECT_THROW(reader.NextRecord(texts), EndAsked);
            // The first look throws, and a count of one shows that the walk stopped there instead
            // of going on and asking again.
            EXPECT_EQ(ends.asked, 1);
            continue;
        }
        ASSERT_TRUE(reader.NextRecord(texts));
        EXPECT_EQ(texts[static_cast<size_t>(OmmField::ObjectName)], "LONG");
        // 20000 / 64 - 1 is 311: the walk must look about once in every 64 values at the least.
        EXPECT_GE(ends.asked, static_cast<int>(Values / 64 - 1))
            << "the walk of one record looked too seldom";
        // The record after the array must still be found, which shows that the long walk ended at
        // the right bracket.
        ASSERT_TRUE(reader.NextRecord(texts));
        EXPECT_EQ(texts[static_cast<size_t>(OmmField::ObjectName)], "NEXT");
        EXPECT_FALSE(reader.NextRecord(texts));
    }
}

}  // namespace
}  // namespace velmo
