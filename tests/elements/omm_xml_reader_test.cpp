// The XML reader's records and faults, for the forms of XML a bulletin may take and the
// faults a damaged one may have: each case gives the same field texts and failure
// text however the bytes arrive, one at a time or all at once, and the failure's
// words and line are those the reader has always given for it.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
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

XmlReading Read(const std::string& text, size_t step) {
    XmlReading reading;
    try {
        OmmXmlReader reader(TextBytes(text, step));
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
            XmlReading reading = Read(c.text, step);
            EXPECT_EQ(reading.records, c.records) << c.name << ", reads of " << step;
            EXPECT_EQ(reading.failure, c.failure) << c.name << ", reads of " << step;
        }
    }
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
