// The XML reader's records and faults, for the forms of XML a bulletin may take and the
// faults a damaged one may have: each case gives the same field texts and failure
// text however the bytes arrive, one at a time or all at once, and the failure's
// words and line are those the reader has always given for it.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "elements/omm_xml_reader.h"
#include "platform/failure.h"
#include "support/omm_sources.h"
#include "support/peak_memory.h"

namespace velmo {
namespace {

using testing::TextBytes;

// What a read gives: each record's OBJECT_NAME and OBJECT_ID, then the failure.
struct XmlCase {
    const char* name;
    std::string text;
    std::vector<std::string> records;  // "NAME/ID" a record
    std::string failure;               // "" for none
};

struct XmlReading {
    std::vector<std::string> records;
    std::string failure;
};

// The text's blocks of `step` bytes, seen where they lie, as a read-ahead hands them on.
ReadBlock TextBlocks(const std::string& text, size_t step) {
    auto at = std::make_shared<size_t>(0);
    return [&text, step, at] {
        const std::string_view block = std::string_view(text).substr(*at, step);
        *at += block.size();
        return block;
    };
}

// The text read in reads of `step` bytes, or handed to the reader in blocks of them.
XmlReading Read(const std::string& text, size_t step, bool inBlocks = false) {
    XmlReading reading;
    try {
        OmmXmlReader reader =
            inBlocks ? OmmXmlReader(TextBlocks(text, step)) : OmmXmlReader(TextBytes(text, step));
        OmmFieldTexts texts;
        while (reader.NextRecord(texts)) {
            reading.records.push_back(
                std::string(texts[static_cast<size_t>(OmmField::ObjectName)]) + "/" +
                std::string(texts[static_cast<size_t>(OmmField::ObjectId)]));
        }
    } catch (const Failure& failure) {
        reading.failure = failure.what();
    }
    return reading;
}

std::string Nested(int depth, const std::string& inside) {
    std::string text = "<ndm>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    text += inside;
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</ndm>";
}

// ASCII text as UTF-16, low byte first.
std::string Utf16(const std::string& ascii) {
    std::string text;
    for (char c : ascii)
        text += std::string{c, '\0'};
    return text;
}

const std::string Named = "<omm><OBJECT_NAME>A</OBJECT_NAME></omm>";

std::vector<XmlCase> Cases() {
    return {
        // The forms a good file may take.
        {"prefixes bound or not",
         "<x:ndm>\n<x:omm><x:OBJECT_NAME>A</x:OBJECT_NAME>"
         "<a:b:OBJECT_ID>1</a:b:OBJECT_ID></x:omm></x:ndm>",
         {"A/1"},
         ""},
        {"CDATA, references, comments, instructions and line ends",
         "<ndm><omm><OBJECT_NAME><![CDATA[A<B]]>&amp;&#65;&lt;</OBJECT_NAME><!-- c -->"
         "<?pi x?><OBJECT_ID>\r\n1\r2</OBJECT_ID></omm></ndm>",
         {"A<B&A</\n1\n2"},
         ""},
        {"a byte order mark", "\xef\xbb\xbf<ndm>" + Named + "</ndm>", {"A/"}, ""},
        {"ISO-8859-1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ndm><omm><OBJECT_NAME>"
         "caf\xe9</OBJECT_NAME></omm></ndm>",
         {"caf\xc3\xa9/"},
         ""},
        {"UTF-16",
         "\xff\xfe" + Utf16("<omm><OBJECT_NAME>") + std::string("\xe9\0", 2) +
             Utf16("</OBJECT_NAME></omm>"),
         {"\xc3\xa9/"},
         ""},
        {"a segment inside a segment",
         "<omm><segment><OBJECT_NAME>S</OBJECT_NAME><segment>"
         "<OBJECT_NAME>in</OBJECT_NAME></segment></segment>"
         "<OBJECT_NAME>O</OBJECT_NAME></omm>",
         {"in/"},
         ""},
        {"a record 200 elements deep", Nested(200, Named), {"A/"}, ""},
        // Faults, after the records before them.
        {"a record left open",
         "<ndm>\n" + Named + "\n" + Named +
             "\n<omm><OBJECT_NAME>C"
             "</OBJECT_NAME></om>\n</ndm>",
         {"A/", "A/"},
         "XML: mismatched tag at line 4"},
        {"an end tag of another element",
         "<ndm>\n<omm>\n</ndm>",
         {},
         "XML: mismatched tag at line 3"},
        {"a tag cut short by the end",
         "<ndm>\n" + Named + "\n<OBJEC",
         {"A/"},
         "XML: unclosed token at line 3"},
        {"CDATA cut short by the end",
         "<ndm><omm><OBJECT_NAME><![CDATA[abc",
         {},
         "XML: unclosed CDATA section at line 1"},
        {"nothing", "", {}, "XML: no element found at line 1"},
        {"blanks only", "\n\n  ", {}, "XML: no element found at line 3"},
        {"text after the document",
         "<ndm>\n" + Named + "\n</ndm>\ntext",
         {"A/"},
         "XML: junk after document element at line 4"},
        {"an entity never declared",
         "<ndm>\n<omm><OBJECT_NAME>&foo;</OBJECT_NAME></omm></ndm>",
         {},
         "XML: undefined entity at line 2"},
        {"an attribute twice",
         "<ndm>\n<omm a=\"1\" a=\"2\"/></ndm>",
         {},
         "XML: duplicate attribute at line 2"},
        // An attribute twice is found once its tag's list of attributes is read: after
        // any other fault in the list, and at the line where the list ends.
        {"an attribute twice, the list going on",
         "<ndm>\n<omm a=\"1\"\n a=\"2\"\n b=\"3\"/></ndm>",
         {},
         "XML: duplicate attribute at line 4"},
        {"an attribute twice before an attribute without quotes",
         "<ndm>\n<omm a=\"1\" a=\"2\" b=3></omm></ndm>",
         {},
         "XML: not well-formed (invalid token) at line 2"},
        {"an attribute twice before an entity never declared",
         "<ndm><omm a=\"1\" a=\"2\"\n b=\"&foo;\"></omm></ndm>",
         {},
         "XML: undefined entity at line 2"},
        {"an attribute twice, then another twice",
         "<ndm><omm a=\"1\" a=\"2\"\n b=\"1\" b=\"2\"\n></omm></ndm>",
         {},
         "XML: duplicate attribute at line 3"},
        {"an attribute twice in a tag cut short by the end",
         "<ndm><omm a=\"1\"\n a=\"1\"\n",
         {},
         "XML: unclosed token at line 3"},
        {"a prefixed attribute twice",
         "<ndm><omm p:a=\"1\"\n p:a=\"2\"/></ndm>",
         {},
         "XML: duplicate attribute at line 2"},
        {"a prefix declared twice, then an attribute without quotes",
         "<ndm><omm xmlns:p=\"a\" xmlns:p=\"b\"\n c=1></omm></ndm>",
         {},
         "XML: duplicate attribute at line 1"},
        {"the default namespace declared twice",
         "<ndm><omm xmlns=\"\"\n xmlns=\"b\"></omm></ndm>",
         {},
         "XML: duplicate attribute at line 2"},
        {"a prefix declared empty twice",
         "<ndm><omm xmlns:p=\"\" xmlns:p=\"\"/></ndm>",
         {},
         "XML: duplicate attribute at line 1"},
        {"names with colons anywhere, prefixes never declared",
         "<p:ndm><:omm><q:OBJECT_NAME>A</q:OBJECT_NAME><a::OBJECT_ID>1</a::OBJECT_ID>"
         "<OBJECT_ID:>2</OBJECT_ID:></:omm></p:ndm>",
         {"A/1"},
         ""},
        {"an end tag of another prefix",
         "<ndm xmlns:p=\"u\" xmlns:q=\"u\">\n<p:omm></q:omm></ndm>",
         {},
         "XML: mismatched tag at line 2"},
        {"an attribute without quotes",
         "<ndm>\n<omm><OBJECT_NAME a=1>A</OBJECT_NAME></omm></ndm>",
         {},
         "XML: not well-formed (invalid token) at line 2"},
        {"a reference to character 0",
         "<ndm>\n<omm><OBJECT_NAME>&#0;</OBJECT_NAME></omm></ndm>",
         {},
         "XML: reference to invalid character number at line 2"},
        {"a reference past the last character",
         "<ndm>\n<omm><OBJECT_NAME>&#x110000;</OBJECT_NAME></omm></ndm>",
         {},
         "XML: reference to invalid character number at line 2"},
        {"a byte that is no UTF-8",
         "<?xml version=\"1.0\"?>\n<ndm><omm><OBJECT_NAME>A\xff</OBJECT_NAME></omm></ndm>",
         {},
         "XML: not well-formed (invalid token) at line 2"},
        {"an encoding unknown",
         "<?xml version=\"1.0\" encoding=\"NO-SUCH\"?>\n<ndm/>",
         {},
         "XML: unknown encoding at line 1"},
        {"a declaration not at the start",
         "<ndm>\n<?xml version=\"1.0\"?></ndm>",
         {},
         "XML: XML or text declaration not at start of entity at line 2"},
        {"elements nested past the reader's depth",
         Nested(300, Named),
         {},
         "XML: markup too long or nested too deep at line 1"},
    };
}

TEST(OmmXmlReaderTest, EachFormGivesItsRecordsAndEachFaultItsWordsAndLine) {
    for (const XmlCase& c : Cases()) {
        for (size_t step : {size_t{1}, size_t{7}, size_t{1} << 20}) {
            for (bool inBlocks : {false, true}) {
                XmlReading reading = Read(c.text, step, inBlocks);
                EXPECT_EQ(reading.records, c.records)
                    << c.name << ", " << (inBlocks ? "blocks" : "reads") << " of " << step;
                EXPECT_EQ(reading.failure, c.failure)
                    << c.name << ", " << (inBlocks ? "blocks" : "reads") << " of " << step;
            }
        }
    }
}

// A record's field texts, every one, "" for a field it does not have.
std::vector<std::string> FieldTexts(const OmmFieldTexts& texts) {
    std::vector<std::string> all;
    for (std::string_view text : texts)
        all.emplace_back(text.data() == nullptr ? "" : text);
    return all;
}

struct FieldsCase {
    const char* name;
    std::string record;                                    // inside <omm>
    std::vector<std::pair<OmmField, std::string>> fields;  // those it has
};

std::vector<FieldsCase> FieldsCases() {
    const std::string longName(OmmLongestField + 5000, 'N');
    const std::string cutName = longName.substr(0, OmmLongestField);
    std::string alternating;
    for (int i = 0; i < 40; ++i) {
        alternating += "<OBJECT_NAME>" + std::string(9000, static_cast<char>('a' + i % 26)) +
                       "</OBJECT_NAME><OBJECT_ID>" + std::to_string(i) + "</OBJECT_ID>";
    }
    return {
        {"every field once",
         "<OBJECT_NAME>ISS</OBJECT_NAME><OBJECT_ID>1998-067A</OBJECT_ID>"
         "<EPOCH>2025-05-07T12:15:46</EPOCH><MEAN_MOTION_DDOT>0</MEAN_MOTION_DDOT>",
         {{OmmField::ObjectName, "ISS"},
          {OmmField::ObjectId, "1998-067A"},
          {OmmField::Epoch, "2025-05-07T12:15:46"},
          {OmmField::MeanMotionDdot, "0"}}},
        {"a field again, another between",
         "<OBJECT_NAME>first</OBJECT_NAME><OBJECT_ID>1</OBJECT_ID><OBJECT_NAME>2nd</OBJECT_NAME>",
         {{OmmField::ObjectName, "2nd"}, {OmmField::ObjectId, "1"}}},
        {"a field again at once, shorter",
         "<OBJECT_ID>0</OBJECT_ID><OBJECT_NAME>longer</OBJECT_NAME><OBJECT_NAME>b</OBJECT_NAME>",
         {{OmmField::ObjectName, "b"}, {OmmField::ObjectId, "0"}}},
        {"a field again, empty", "<OBJECT_NAME>x</OBJECT_NAME><OBJECT_NAME/>", {}},
        {"a field too long, cut",
         "<OBJECT_NAME>" + longName + "</OBJECT_NAME><EPOCH>e</EPOCH>",
         {{OmmField::ObjectName, cutName}, {OmmField::Epoch, "e"}}},
        {"a field too long, then again",
         "<OBJECT_NAME>" + longName + "</OBJECT_NAME><OBJECT_NAME>short</OBJECT_NAME>",
         {{OmmField::ObjectName, "short"}}},
        {"two fields again and again over many blocks",
         alternating,
         {{OmmField::ObjectName, std::string(9000, 'a' + 39 % 26)}, {OmmField::ObjectId, "39"}}},
        {"text in elements inside a field, another field's element there",
         "<OBJECT_NAME>a<x>b</x><OBJECT_ID>c</OBJECT_ID>d</OBJECT_NAME>",
         {{OmmField::ObjectName, "abcd"}}},
    };
}

// The records' texts as NextRecord gives them, one at a time.
std::vector<std::vector<std::string>> RecordsOneByOne(OmmXmlReader& reader) {
    std::vector<std::vector<std::string>> all;
    OmmFieldTexts texts;
    while (reader.NextRecord(texts))
        all.push_back(FieldTexts(texts));
    return all;
}

// Each record's texts are those of its last element of each field, cut at
// OmmLongestField, and the record after it is whole, however the blocks end.
TEST(OmmXmlReaderTest, EachFieldHoldsTheTextOfItsLastElement) {
    const std::string after = "<omm><OBJECT_NAME>AFTER</OBJECT_NAME></omm>";
    std::vector<std::string> afterTexts(OmmFieldCount);
    afterTexts[static_cast<size_t>(OmmField::ObjectName)] = "AFTER";
    for (const FieldsCase& c : FieldsCases()) {
        std::vector<std::string> expected(OmmFieldCount);
        for (const auto& [field, text] : c.fields)
            expected[static_cast<size_t>(field)] = text;
        const std::string text = "<ndm>" + after + "<omm>" + c.record + "</omm>" + after + "</ndm>";
        for (size_t step : {size_t{1}, size_t{7}, size_t{4096}, size_t{1} << 20}) {
            OmmXmlReader reader(TextBytes(text, step));
            const std::vector<std::vector<std::string>> records = RecordsOneByOne(reader);
            ASSERT_EQ(records.size(), 3u) << c.name << ", reads of " << step;
            EXPECT_EQ(records[0], afterTexts) << c.name << ", reads of " << step;
            EXPECT_EQ(records[1], expected) << c.name << ", reads of " << step;
            EXPECT_EQ(records[2], afterTexts) << c.name << ", reads of " << step;
        }
    }
}

// The records' texts as NextRecords gives them, a block's records at a time: handed over
// whole into an empty string every other call, appended after earlier ones otherwise.
std::vector<std::vector<std::string>> RecordsInTurns(OmmXmlReader& reader) {
    std::vector<std::vector<std::string>> all;
    std::string texts;
    std::vector<OmmTextPlaces> places;
    for (bool handOver = true;; handOver = !handOver) {
        if (handOver) {
            texts.clear();
            places.clear();
        } else {
            texts += "before";
        }
        const size_t given = places.size();
        if (!reader.NextRecords(texts, places))
            return all;
        if (places.size() == given)
            throw std::runtime_error("no record given");
        for (size_t i = given; i < places.size(); ++i)
            all.push_back(FieldTexts(FieldTextsAt(places[i], texts)));
    }
}

// The same records come a block at a time, handed over or appended, however the blocks
// end, a record's texts held over many blocks among them.
TEST(OmmXmlReaderTest, ABlocksRecordsAtATimeAreTheRecordsOneByOne) {
    const std::string after = "<omm><OBJECT_NAME>AFTER</OBJECT_NAME></omm>";
    for (const FieldsCase& c : FieldsCases()) {
        std::string text = "<ndm>";
        for (int i = 0; i < 4; ++i)
            text += after + "<omm>" + c.record + "</omm>";
        text += "</ndm>";
        for (size_t step : {size_t{7}, size_t{4096}, size_t{65536}, size_t{1} << 20}) {
            OmmXmlReader oneByOne(TextBlocks(text, step));
            const std::vector<std::vector<std::string>> expected = RecordsOneByOne(oneByOne);
            ASSERT_EQ(expected.size(), 8u) << c.name;
            OmmXmlReader inTurns(TextBlocks(text, step));
            EXPECT_EQ(RecordsInTurns(inTurns), expected) << c.name << ", blocks of " << step;
        }
    }
}

// A record whose fields come again and again without end holds no more than its last
// texts: memory stays flat, and the record after it is read.
TEST(OmmXmlReaderTest, FieldsRepeatedWithoutEndKeepMemoryFlat) {
    if (testing::MemoryIsSanitized)
        GTEST_SKIP() << "resident memory under AddressSanitizer counts its quarantine";
    const std::string repeated = "<OBJECT_NAME>" + std::string(5000, 'n') +
                                 "</OBJECT_NAME><OBJECT_ID>" + std::string(3000, 'i') +
                                 "</OBJECT_ID>";
    const std::string head = "<ndm><omm>";
    const std::string tail = "</omm><omm><OBJECT_NAME>AFTER</OBJECT_NAME></omm></ndm>";
    constexpr size_t Repeats = 12000;  // 96 MB of texts in one record
    struct Stream {
        size_t at = 0;
    };
    auto stream = std::make_shared<Stream>();
    const size_t total = head.size() + Repeats * repeated.size() + tail.size();
    ReadBytes read = [=](char* buffer, size_t capacity) {
        size_t given = 0;
        for (; given < capacity && stream->at < total; ++given, ++stream->at) {
            const size_t at = stream->at;
            if (at < head.size())
                buffer[given] = head[at];
            else if (at - head.size() < Repeats * repeated.size())
                buffer[given] = repeated[(at - head.size()) % repeated.size()];
            else
                buffer[given] = tail[at - head.size() - Repeats * repeated.size()];
        }
        return given;
    };
    // The work runs in a copy of this process: a wrong reading is told by its failure.
    std::optional<long> growth = testing::PeakGrowthOfWork([&] {
        OmmXmlReader reader(read);
        OmmFieldTexts texts;
        std::vector<std::string> names;
        while (reader.NextRecord(texts))
            names.push_back(std::string(texts[static_cast<size_t>(OmmField::ObjectName)]));
        if (names != std::vector<std::string>{std::string(5000, 'n'), "AFTER"})
            throw std::runtime_error("the records were read wrong");
    });
    ASSERT_TRUE(growth) << "the reading failed or could not be measured";
    EXPECT_LT(*growth, 8 * 1024) << "the peak rose " << *growth << " KB";
}

// The parser is fed the file in blocks; records that end in one block and a fault in
// the next, or a fault in the block of the records before it, give the same.
TEST(OmmXmlReaderTest, EveryRecordBeforeAFaultIsGivenWhereverTheBlocksEnd) {
    std::string text = "<ndm>\n";
    size_t records = 0;
    while (text.size() < 300 * 1024) {
        text += "<omm><OBJECT_NAME>" + std::to_string(records++) + "</OBJECT_NAME></omm>\n";
    }
    text += "<omm></OMM>";
    for (size_t step : {size_t{1000}, size_t{65536}, size_t{1} << 20}) {
        XmlReading reading = Read(text, step);
        ASSERT_EQ(reading.records.size(), records) << "reads of " << step;
        EXPECT_EQ(reading.records.back(), std::to_string(records - 1) + "/");
        EXPECT_EQ(reading.failure, "XML: mismatched tag at line " + std::to_string(records + 2));
    }
}

// A refused entity declaration leaves the parser holding its value in a document of
// its own making; every reader gives that back, so refusals without end keep memory
// flat.
TEST(OmmXmlReaderTest, RefusedEntityDeclarationsKeepNothingBehind) {
    if (testing::MemoryIsSanitized)
        GTEST_SKIP() << "resident memory under AddressSanitizer counts its quarantine";
    const std::string text =
        "<!DOCTYPE ndm [<!ENTITY a \"" + std::string(256 * 1024, 'a') + "\">]><ndm>&a;</ndm>";
    std::optional<long> growth = testing::PeakGrowthOfWork([&text] {
        for (int i = 0; i < 200; ++i) {
            if (Read(text, 1 << 20).failure != "XML: entity declaration refused at line 1")
                throw std::runtime_error("the declaration was not refused");
        }
    });
    ASSERT_TRUE(growth) << "the reading failed or could not be measured";
    EXPECT_LT(*growth, 16 * 1024) << "the peak rose " << *growth << " KB over 200 refusals";
}

}  // namespace
}  // namespace velmo
