// The XML reader's parse split across workers: whatever the file holds, the records,
// their every field text and the failure with its line are those of the parse of the
// file whole; and a file the pieces could be read differently from is parsed whole.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "elements/omm_xml_reader.h"
#include "platform/failure.h"
#include "support/omm_sources.h"

namespace velmo {
namespace {

using testing::TextBlocks;

// Every field text of every record, then the failure, and the pieces taken.
struct Reading {
    // One string per record, in the order taken. What was pushed before a failure stays here, so a
    // test can check both the records and the failure that ended them.
    std::vector<std::string> records;
    std::string failure;
    // The reader writes this through the pointer Read hands it. Zero means the file was parsed
    // whole.
    size_t pieces = 0;
};

// Joins a record's fields into one string, so two readings can be compared with plain equality. A
// view with no data gives "|-" and an empty view with data gives "|", which keeps a field that is
// absent apart from one that is there but empty.
std::string RecordText(const OmmFieldTexts& texts) {
    std::string text;
    for (std::string_view field : texts)
        text += field.data() == nullptr ? std::string("|-") : "|" + std::string(field);
    return text;
}

// Every record a block's records at a time, as a read-ahead takes them.
void TakeInTurns(OmmXmlReader& reader, std::vector<std::string>& records) {
    // The places refer into this text, so the two go together: a record must be turned into its
    // own string before the text is emptied for the next call.
    std::string texts;
    std::vector<OmmTextPlaces> places;
    while (reader.NextRecords(texts, places)) {
        for (const OmmTextPlaces& record : places)
            records.push_back(RecordText(FieldTextsAt(record, texts)));
        texts.clear();
        places.clear();
    }
}

// The records taken one at a time, or in turns.
Reading Read(ReadBlock blocks, XmlSplitting splitting, bool inTurns = false) {
    Reading reading;
    // `splitting` is this function's own copy, so the caller's value is left alone. The reader is
    // destroyed at the end of the try block, before `reading` is returned, so the pointer does not
    // outlive its target.
    splitting.piecesTaken = &reading.pieces;
    try {
        // Built inside the try block, so that a failure while constructing is recorded just like
        // one raised by a later record.
        OmmXmlReader reader(std::move(blocks), splitting);
        OmmFieldTexts texts;
        if (inTurns)
            TakeInTurns(reader, reading.records);
        // With `inTurns` set the condition is false at once and NextRecord is not called, so one
        // reader is never read in both ways.
        while (!inTurns && reader.NextRecord(texts))
            reading.records.push_back(RecordText(texts));
    } catch (const Failure& failure) {
        // Only Failure is a result to compare. Another kind of exception leaves Read and fails the
        // test.
        reading.failure = failure.what();
    }
    return reading;
}

// One record of exactly 8 lines and about 360 bytes. The expected failure line further down counts
// on the 8, so a line break added here changes that sum. The number in the name and catalog field
// differs for each `i`, so a lost, repeated or misplaced record shows up in a comparison.
std::string Record(int i) {
    const std::string n = std::to_string(i);
    return "<omm id=\"CCSDS_OMM_VERS\" version=\"2.0\">\n<header><CREATION_DATE/></header>\n"
           "<body><segment><metadata>\n<OBJECT_NAME>SAT " +
           n +
           "</OBJECT_NAME>\n<OBJECT_ID>1998-067A</OBJECT_ID>\n</metadata><data><meanElements>"
           "<EPOCH>2025-05-07T12:15:46.608768</EPOCH>\n<MEAN_MOTION>15.49392895</MEAN_MOTION>"
           "<NORAD_CAT_ID>" +
           std::to_string(10000 + i) +
           "</NORAD_CAT_ID>\n</meanElements></data></segment></body></omm>\n";
}

// The cases below change records up to number 280, so a smaller count would silently leave their
// faults out of the text.
constexpr int Count = 300;
// Two lines, which the expected failure line also counts on.
const std::string Head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ndm xmlns:xsi=\"x\">\n";
const std::string Tail = "</ndm>\n";

// `Count` records, the i-th as `record` makes it (a record as Record makes it where it
// gives nothing), between `head` and `tail`.
std::string Document(const std::function<std::string(int)>& record = {},
                     const std::string& head = Head, const std::string& tail = Tail) {
    std::string text = head;
    for (int i = 0; i < Count; ++i) {
        // Both an empty function and an empty result fall back to Record, so a case need only
        // spell out the records it changes.
        std::string made = record ? record(i) : std::string();
        text += made.empty() ? Record(i) : made;
    }
    return text + tail;
}

std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Whether the pieces must be taken (the file is read as the workers read it), must not
// be (the workers could read it otherwise), or may be either.
enum class Pieces { Taken, None, Either };

struct SplitCase {
    const char* name;
    std::string text;
    Pieces pieces;
};

std::vector<SplitCase> Cases() {
    // Puts `what` in front of record `where` and keeps that record, so exactly `where` ordinary
    // records come before it. The inner lambda copies both values because it is returned and
    // outlives the parameters.
    const auto at = [](int where, std::string what) {
        return [where, what](int i) { return i == where ? what + Record(i) : std::string(); };
    };
    const std::string doc = Document();
    // A fault placed after many good records still expects Taken, because the pieces before it can
    // be handed out. The same kind of fault ahead of the first record expects None.
    return {
        {"records in an ndm element", doc, Pieces::Taken},
        {"CR LF line ends", Crlf(doc), Pieces::Taken},
        {"no declaration", Document({}, "<ndm>"), Pieces::Taken},
        {"a byte order mark", Document({}, "\xef\xbb\xbf" + Head), Pieces::Either},
        {"records with nothing between them", Document([](int i) {
             // Drops the final line break, so one record's end tag touches the next one's start
             // tag.
             std::string r = Record(i);
             return r.substr(0, r.size() - 1);
         }),
         Pieces::Taken},
        {"empty records and omm holding no segment", Document([](int i) {
             // Of each three records, the first is empty, the second holds only a name and the
             // third is an ordinary one.
             return i % 3 == 0 ? std::string("<omm/>")
                    : i % 3 == 1
                        ? "<omm><OBJECT_NAME>N" + std::to_string(i) + "</OBJECT_NAME></omm>"
                        : std::string();
         }),
         Pieces::Taken},
        {"text and references between records", Document(at(150, "x&amp;y &#60;omm>\n")),
         Pieces::Either},
        {"a comment holding a record's start",
         Document(at(120, "<!-- <omm>\n<omm x=\"1\">\n -->\n")), Pieces::Either},
        {"a CDATA section holding a record's start", Document([](int i) {
             // The "<omm" here is the field's own text, so cutting at it would split a record in
             // two.
             return i == 130 ? "<omm><OBJECT_NAME><![CDATA[<omm\n<omm>]]>" + std::to_string(i) +
                                   "</OBJECT_NAME></omm>\n"
                             : std::string();
         }),
         Pieces::Either},
        {"an omm element inside a record's field", Document([](int i) {
             return i == 140 ? std::string(
                                   "<omm><OBJECT_NAME>A<omm>\n<OBJECT_ID>in</OBJECT_ID>"
                                   "</omm></OBJECT_NAME></omm>\n")
                             : std::string();
         }),
         Pieces::Either},
        {"an instruction and a comment between records", Document(at(100, "<?pi <omm ?><!---->")),
         Pieces::Either},
        {"a mismatched tag late", Document(at(250, "<omm><body></segment></omm>\n")),
         Pieces::Taken},
        {"an undefined entity late", Document(at(260, "<omm><OBJECT_NAME>&nope;</OBJECT_NAME>\n")),
         Pieces::Taken},
        {"an attribute given twice late", Document(at(270, "<omm a=\"1\"\n a=\"2\">\n")),
         Pieces::Taken},
        {"a bad byte late", Document(at(280, "<omm><OBJECT_NAME>\x01</OBJECT_NAME></omm>")),
         Pieces::Taken},
        {"the outer element closed early", Document(at(200, "</ndm>\n")), Pieces::Either},
        {"junk after the document element", doc + "<omm>\n<OBJECT_NAME>J</OBJECT_NAME></omm>\n",
         Pieces::Either},
        {"a CDATA section never closed", Document(at(200, "<omm><OBJECT_NAME><![CDATA[ <omm\n")),
         Pieces::Taken},
        {"a comment never closed", Document(at(200, "<!-- <omm\n")), Pieces::Taken},
        {"cut short in a record", doc.substr(0, doc.size() * 3 / 4), Pieces::Taken},
        {"cut short in a tag", doc.substr(0, doc.find("<NORAD", doc.size() * 2 / 3) + 4),
         Pieces::Taken},
        {"never closed", Document({}, Head, ""), Pieces::Taken},
        {"a record of megabytes",
         Document(
             at(100, "<omm><OBJECT_NAME>" + std::string(2 << 20, 'x') + "</OBJECT_NAME></omm>\n")),
         Pieces::Either},
        {"a fault before the first record", "<ndm><a></b>\n" + doc, Pieces::None},
        // Files a piece could be read differently from, parsed whole.
        // Bytes that read as UTF-8 too, as other characters.
        {"ISO-8859-1",
         Document(at(200, "<omm><OBJECT_NAME>caf\xc3\xa9</OBJECT_NAME></omm>\n"),
                  "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ndm>\n"),
         Pieces::None},
        {"a document type declared",
         Document(
             {}, "<?xml version=\"1.0\"?>\n<!DOCTYPE ndm [<!ATTLIST omm a CDATA \"d\">]>\n<ndm>\n"),
         Pieces::None},
        {"XML 1.1", Document({}, "<?xml version=\"1.1\"?>\n<ndm>\n"), Pieces::None},
        {"records two deep", Document({}, "<a><ndm>\n", "</ndm></a>\n"), Pieces::None},
        {"one record the whole file", Record(0), Pieces::None},
        {"a prefixed record name", Document([](int i) {
             return "<n:omm><n:OBJECT_NAME>P" + std::to_string(i) + "</n:OBJECT_NAME></n:omm>\n";
         }),
         Pieces::None},
    };
}

TEST(OmmXmlSplit, EveryFileGivesWhatItsParseWholeGives) {
    for (const SplitCase& c : Cases()) {
        // Blocks of 13 bytes cut through tags, names and references. The large ones hold many
        // records each.
        for (size_t step : {size_t{13}, size_t{65536}}) {
            const Reading whole = Read(TextBlocks(c.text, step), XmlSplitting{});
            // The whole parse is the yardstick. If the default settings split the file too, the
            // checks below would compare splitting with itself.
            EXPECT_EQ(whole.pieces, 0u) << c.name;
            // Against a record of about 360 bytes, these ask for pieces far below one record, of
            // about two records and of some 45.
            for (size_t pieceBytes : {size_t{1}, size_t{700}, size_t{16384}}) {
                for (unsigned workers : {1u, 3u}) {
                    SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(step) +
                                 ", pieces of " + std::to_string(pieceBytes) + ", " +
                                 std::to_string(workers) + " workers");
                    const XmlSplitting splitting{workers, pieceBytes};
                    const Reading split = Read(TextBlocks(c.text, step), splitting);
                    EXPECT_EQ(split.records, whole.records);
                    EXPECT_EQ(split.failure, whole.failure);
                    // Either has no branch: whichever way the reader goes, the results must still
                    // agree.
                    if (c.pieces == Pieces::Taken) {
                        EXPECT_GT(split.pieces, 0u);
                    } else if (c.pieces == Pieces::None) {
                        EXPECT_EQ(split.pieces, 0u);
                    }
                    // Read again from a fresh source, since the first reader used up its own, and
                    // now by NextRecords.
                    const Reading inTurns = Read(TextBlocks(c.text, step), splitting, true);
                    EXPECT_EQ(inTurns.records, whole.records);
                    EXPECT_EQ(inTurns.failure, whole.failure);
                }
            }
        }
    }
}

// The result refers into `cases`, so the vector must outlive it. An unknown name throws rather
// than giving some other case.
const SplitCase& CaseNamed(const std::vector<SplitCase>& cases, std::string_view name) {
    for (const SplitCase& c : cases) {
        if (c.name == name)
            return c;
    }
    throw std::logic_error("no such case");
}

// Guards the comparison test against passing for nothing: two readings that are both empty, or
// that both fail at once, would agree as well.
TEST(OmmXmlSplit, TheMadeFilesHoldWhatTheyAreFor) {
    const Reading good = Read(TextBlocks(Document()), XmlSplitting{});
    ASSERT_EQ(good.records.size(), size_t{Count});
    EXPECT_EQ(good.failure, "");
    // The bar after the 7 keeps "SAT 70" from matching.
    EXPECT_NE(good.records[7].find("|SAT 7|1998-067A|"), std::string::npos) << good.records[7];
    const std::vector<SplitCase> cases = Cases();
    const Reading late =
        Read(TextBlocks(CaseNamed(cases, "a mismatched tag late").text), XmlSplitting{});
    EXPECT_EQ(late.records.size(), 250u);
    // The fault's line: the head's 2 lines, then 8 a record.
    EXPECT_EQ(late.failure, "XML: mismatched tag at line " + std::to_string(2 + 8 * 250 + 1));
}

// A source that gives its text in blocks and then fails as a file would, after `failAt`
// bytes.
ReadBlock FailingAfter(std::string text, size_t failAt, size_t step) {
    // The state sits behind shared pointers, so copies of the returned function go on from one
    // common position. The view handed out points into `block` and holds only until the next call.
    auto whole = std::make_shared<std::string>(std::move(text));
    auto at = std::make_shared<size_t>(0);
    auto block = std::make_shared<std::string>();
    return [=]() -> std::string_view {
        // Tested before reading, so a `failAt` of 0 fails on the first call. `failAt` must not
        // exceed the text's length, or the throw is never reached.
        if (*at >= failAt)
            throw Failure(FailureKind::DeviceIoError, "BIG.XML");
        // The last block is cut short to end at `failAt`: with 10 and a step of 4096, the first
        // call gives 10 bytes and the second throws.
        block->assign(*whole, *at, std::min(step, failAt - *at));
        *at += block->size();
        return *block;
    };
}

TEST(OmmXmlSplit, AReadFailureComesAfterTheRecordsBeforeIt) {
    const std::string text = Document();
    // Before any byte, inside the XML declaration, among the records, and inside the last record's
    // closing tags.
    for (size_t failAt : {size_t{0}, size_t{10}, text.size() / 2, text.size() - 20}) {
        SCOPED_TRACE("failing after " + std::to_string(failAt));
        const Reading whole = Read(FailingAfter(text, failAt, 4096), XmlSplitting{});
        const Reading split = Read(FailingAfter(text, failAt, 4096), XmlSplitting{3, 700});
        EXPECT_EQ(split.records, whole.records);
        EXPECT_EQ(split.failure, whole.failure);
        // Without this, two readings that both missed the failure would count as equal.
        EXPECT_NE(whole.failure, "");
    }
}

TEST(OmmXmlSplit, GoingAfterAFewRecordsStopsTheWorkers) {
    std::string text = Head;
    // About 7 MB, so the 100 records taken below leave nearly all of the file unread.
    for (int i = 0; i < 20000; ++i)
        text += Record(i);
    text += Tail;
    for (unsigned workers : {1u, 3u}) {
        // Declared outside the inner block because the reader holds its address until it is
        // destroyed.
        size_t pieces = 0;
        {
            OmmXmlReader reader(TextBlocks(text, 65536), XmlSplitting{workers, 4096, &pieces});
            OmmFieldTexts texts;
            for (int i = 0; i < 100; ++i)
                ASSERT_TRUE(reader.NextRecord(texts));
            EXPECT_EQ(texts[static_cast<size_t>(OmmField::ObjectName)], "SAT 99");
        }
        // Reached only once the reader's destructor has returned with the file unfinished, so a
        // destructor that waited forever would hang the test here.
        EXPECT_GT(pieces, 0u);
    }
}

}  // namespace
}  // namespace velmo
