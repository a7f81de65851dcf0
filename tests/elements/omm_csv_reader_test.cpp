#include "elements/omm_csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/omm_records.h"
#include "support/omm_sources.h"

namespace velmo {
namespace {

using testing::TextBytes;

// Each row's OBJECT_NAME and OBJECT_ID texts, read in blocks of `step` bytes so that
// rows and quoted fields run across the reader's block ends.
std::vector<std::string> NamesAndIds(OmmCsvReader reader) {
    std::vector<std::string> rows;
    OmmFieldTexts texts;
    while (reader.NextRecord(texts)) {
        rows.push_back(std::string(texts[static_cast<size_t>(OmmField::ObjectName)]) + "|" +
                       std::string(texts[static_cast<size_t>(OmmField::ObjectId)]));
    }
    return rows;
}

std::vector<std::string> NamesAndIds(const std::string& text, size_t step) {
    return NamesAndIds(OmmCsvReader(TextBytes(text, step)));
}

// The same read from blocks where their reader holds them.
std::vector<std::string> NamesAndIdsOfBlocks(const std::string& text, size_t step) {
    return NamesAndIds(OmmCsvReader(testing::TextBlocks(text, step)));
}

struct CsvCase {
    const char* what;
    std::string text;
    std::vector<std::string> rows;
};

TEST(OmmCsvReaderTest, GivesEachRowsTextsWithQuotesUndone) {
    const std::string header = "\xEF\xBB\xBFX,OBJECT_NAME,OBJECT_ID\n";
    const CsvCase cases[] = {
        {"plain rows", header + "1,A,B\n2,C,D", {"A|B", "C|D"}},
        {"CR LF, blank rows, a short row", header + "\r\n1,A,B\r\n\n3,E\r\n", {"A|B", "E|"}},
        {"a CR inside a line is dropped", header + "1,A\rZ,B\n", {"AZ|B"}},
        {"a quoted comma and doubled quote", header + "1,\"A, \"\"Q\"\"\",B\n", {"A, \"Q\"|B"}},
        {"a quote past a field's start is text", header + "1,A\"B,C\n", {"A\"B|C"}},
        {"a quoted field runs over lines, CR LF kept",
         header + "1,\"A\r\nB\nC\",D\r\n2,E,F\n",
         {"A\r\nB\nC|D", "E|F"}},
        {"a quote left open runs to the end of the file", header + "1,\"A\nB\n", {"A\nB\n|"}},
        {"a closing quote last in the file", header + "1,X,\"B\"", {"X|B"}},
        {"extra columns are ignored", header + "1,A,B,C,D\n", {"A|B"}},
        // Rows of more than sixteen bytes, with commas, quotes and CRs at every place
        // in a block of sixteen.
        {"long plain rows",
         header + "1234567890123456,ABCDEFGHIJKLMNOPQ,R\n,,S\n",
         {"ABCDEFGHIJKLMNOPQ|R", "|S"}},
        {"a CR past the sixteenth byte", header + "1234567890123456,A\rB,C\rD\n", {"AB|CD"}},
        {"a CR on the sixteenth byte", header + "123456789012345\r,A,B\r\n", {"A|B"}},
        {"a quoted field past the sixteenth byte",
         header + "12345678901234567,\"A,B\",\"C\"\"D\"\n",
         {"A,B|C\"D"}},
        {"a comma on the sixteenth byte and the seventeenth",
         header + "123456789012345,,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\n",
         {"|ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"}},
    };
    for (const CsvCase& c : cases) {
        for (size_t step : {size_t{1}, size_t{7}, size_t{1} << 20}) {
            EXPECT_EQ(NamesAndIds(c.text, step), c.rows) << c.what << ", step " << step;
            EXPECT_EQ(NamesAndIdsOfBlocks(c.text, step), c.rows) << c.what << ", blocks " << step;
        }
    }
}

// Rows longer than the reader's pieces of a line, with a long column no set uses
// before the known ones and a known column longer than a field may be: the texts
// are those of the same row without the long column, the long known one cut.
TEST(OmmCsvReaderTest, LongRowsGiveTheTextsOfTheirKnownColumnsCut) {
    const std::string header = "X,OBJECT_NAME,OBJECT_ID\n";
    const std::string longText(200'000, 'x');
    const std::string longName(40'000, 'N');
    const std::string cutName(OmmLongestField, 'N');
    const CsvCase cases[] = {
        {"a long unknown column", header + longText + ",A,B\n2,C,D\n", {"A|B", "C|D"}},
        {"a long quoted unknown column, a quote inside",
         header + "\"" + longText + "\"\"\n," + longText + "\",A,B\n2,C,D\n",
         {"A|B", "C|D"}},
        {"a long known column", header + "1," + longName + ",B\n2,C,D\n", {cutName + "|B", "C|D"}},
        {"a long quoted known column", header + "1,\"" + longName + "\",B\n", {cutName + "|B"}},
        {"a long header name before the known ones",
         std::string(100'000, 'H') + "," + header + "0,1,A,B\n",
         {"A|B"}},
    };
    for (const CsvCase& c : cases) {
        for (size_t step : {size_t{4093}, size_t{1} << 20})
            EXPECT_EQ(NamesAndIds(c.text, step), c.rows) << c.what << ", step " << step;
    }
}

// Rows of every length up to a few dozen bytes, plain, with CR LF, quoted, after blank
// lines, with a CR inside, the last without a line end, read in blocks of every size
// up to a few rows: each row's end, its CR, quote or comma lands at every place of a
// block, its first and last sixteen bytes among them, and a row then lies whole in a
// block or runs across blocks.
TEST(OmmCsvReaderTest, RowsGiveTheirTextsWhereverTheBlocksEnd) {
    std::string text = "OBJECT_NAME,X,OBJECT_ID\n";
    std::vector<std::string> rows;
    for (int i = 0; i < 60; ++i) {
        const std::string name(static_cast<size_t>(i % 37), static_cast<char>('a' + i % 26));
        const std::string id = "ID" + std::to_string(i);
        switch (i % 6) {
            case 0:
                text += name + ",x," + id + "\n";
                rows.push_back(name + "|" + id);
                break;
            case 1:
                text += name + ",x," + id + "\r\n";
                rows.push_back(name + "|" + id);
                break;
            case 2:
                text += "\"" + name + ", \"\"Q\"\"\",x," + id + "\n";
                rows.push_back(name + ", \"Q\"|" + id);
                break;
            case 3:
                text += std::string(i % 4 == 1 ? "\r\n" : "\n") + name + ",x," + id + "\n";
                rows.push_back(name + "|" + id);
                break;
            case 4:
                text += name + ",x,I\rD" + std::to_string(i) + "\n";
                rows.push_back(name + "|" + id);
                break;
            case 5:
                text += name + "," + std::string(static_cast<size_t>(i), ',') + "\n";
                rows.push_back(name + "|");
                break;
        }
    }
    text += "last,x,ID";
    rows.push_back("last|ID");
    for (size_t step = 1; step <= 200; ++step) {
        EXPECT_EQ(NamesAndIds(text, step), rows) << "step " << step;
        EXPECT_EQ(NamesAndIdsOfBlocks(text, step), rows) << "blocks of " << step;
    }
}

TEST(OmmCsvReaderTest, CopiesTheSameTextsIntoARecord) {
    OmmCsvReader reader(TextBytes("OBJECT_ID,OBJECT_NAME\n\"1998-067A\",ISS\n"));
    OmmRecord record;
    record[OmmField::Epoch] = "left from before";
    ASSERT_TRUE(testing::NextRecordCopy(reader, record));
    EXPECT_EQ(record[OmmField::ObjectId], "1998-067A");
    EXPECT_EQ(record[OmmField::ObjectName], "ISS");
    EXPECT_EQ(record[OmmField::Epoch], "");
    EXPECT_FALSE(testing::NextRecordCopy(reader, record));
}

}  // namespace
}  // namespace velmo
