#include "elements/omm_kvn_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/omm_records.h"
#include "support/omm_sources.h"

namespace velmo {
namespace {

using testing::TextBytes;

// The records' OBJECT_NAME and OBJECT_ID texts, read in blocks of `step` bytes.
std::vector<std::string> NamesAndIds(OmmKvnReader reader) {
    std::vector<std::string> records;
    OmmRecord record;
    while (testing::NextRecordCopy(reader, record))
        records.push_back(record[OmmField::ObjectName] + "|" + record[OmmField::ObjectId]);
    return records;
}

std::vector<std::string> NamesAndIds(const std::string& text, size_t step) {
    return NamesAndIds(OmmKvnReader(TextBytes(text, step)));
}

// The same read from blocks where their reader holds them.
std::vector<std::string> NamesAndIdsOfBlocks(const std::string& text, size_t step) {
    return NamesAndIds(OmmKvnReader(testing::TextBlocks(text, step)));
}

struct LineCase {
    const char* what;
    std::string line;
    const char* id;  // the OBJECT_ID the line gives
};

TEST(OmmKvnReaderTest, ALinesKeyAndValueAreTakenBetweenItsBlanks) {
    const std::string padding(40, ' ');
    const LineCase cases[] = {
        {"blanks around =", "OBJECT_ID = 1998-067A", "1998-067A"},
        {"no blanks", "OBJECT_ID=1998-067A", "1998-067A"},
        {"blanks everywhere", "   OBJECT_ID     =   1998-067A   ", "1998-067A"},
        {"tabs and a CR LF", "\tOBJECT_ID\t=\t1998-067A\t\r", "1998-067A"},
        {"a key padded past sixteen columns", "OBJECT_ID" + padding + "=1998-067A", "1998-067A"},
        {"padding of tabs and blanks",
         " \t \t \t \t \t \t \t \t \tOBJECT_ID \t \t \t \t \t \t \t \t \t="
         " \t \t \t \t \t \t \t \t \t1998-067A \t \t \t \t \t \t \t \t",
         "1998-067A"},
        {"a long value after long blanks",
         "OBJECT_ID =" + padding + padding + "1998-067A" + padding, "1998-067A"},
        {"blanks inside the value", "OBJECT_ID = A B", "A B"},
        {"a second =", "OBJECT_ID = A = B", "A = B"},
        {"a CR inside the value", "OBJECT_ID = A\r B", "A\r B"},
        {"a CR then blanks", "OBJECT_ID = A\r  ", "A\r"},
        {"a unit", "OBJECT_ID = 1998-067A [none]", "1998-067A"},
        {"an empty value", "OBJECT_ID =", ""},
        {"blanks inside the key", "OBJECT_ID X = 1998-067A", ""},
        {"a character after the key", "OBJECT_IDX = 1998-067A", ""},
        {"a CR inside the key", "OBJECT_ID\r = 1998-067A", ""},
        {"a key in small letters", "object_id = 1998-067A", ""},
        {"no =", "OBJECT_ID 1998-067A", ""},
        {"the key alone", "OBJECT_ID", ""},
    };
    for (const LineCase& c : cases) {
        // With blank lines after it, each line lies in a block with 64 bytes after it.
        const std::string lines = "OBJECT_NAME = SAT\n" + c.line + "\nEPOCH = 2026\n";
        for (const std::string& text : {lines, lines + std::string(100, '\n')}) {
            for (size_t step : {size_t{1}, size_t{7}, text.size()}) {
                const std::vector<std::string> expected{"SAT|" + std::string(c.id)};
                EXPECT_EQ(NamesAndIds(text, step), expected)
                    << c.what << ", reads of " << step << ", " << text.size() << " bytes";
                EXPECT_EQ(NamesAndIdsOfBlocks(text, step), expected)
                    << c.what << ", blocks of " << step << ", " << text.size() << " bytes";
            }
        }
    }
}

TEST(OmmKvnReaderTest, ANameKeepsItsBracketsAndRecordsStartAtVersionOrName) {
    const std::string text =
        "CCSDS_OMM_VERS = 2.0\n"
        "OBJECT_NAME = A [B]\n"
        "OBJECT_ID = 1\n"
        "  CCSDS_OMM_VERS\t=\t2.0\r\n"
        "OBJECT_ID = 2\r\n"
        "OBJECT_NAME = C\n"
        "CCSDS_OMM_VERS X = 2.0\n"
        "OBJECT_ID = 3\n"
        "OBJECT_NAME=D\n"
        "OBJECT_ID = 4";
    for (size_t step : {size_t{1}, size_t{5}, text.size()}) {
        EXPECT_EQ(NamesAndIds(text, step),
                  (std::vector<std::string>{"A [B]|1", "|2", "C|3", "D|4"}))
            << "reads of " << step;
    }
}

// Records of lines of every length up to a few dozen bytes and past 64, with CR LF,
// blanks, tabs, units and lines that give no field, read in blocks of every size up
// to a few lines: each line's LF, "=" and blanks land at every place of a block, and
// a line then lies whole in a block, with 64 bytes of it ahead or fewer, or runs
// across blocks. The last line has no line end.
TEST(OmmKvnReaderTest, LinesGiveTheirValuesWhereverTheBlocksEnd) {
    std::string text;
    std::vector<std::string> records;
    for (int i = 0; i < 40; ++i) {
        const std::string name(static_cast<size_t>(i * 3 % 50), static_cast<char>('a' + i % 26));
        const std::string id = "ID" + std::to_string(i);
        const std::string pad(static_cast<size_t>(i % 37), i % 2 == 0 ? ' ' : '\t');
        text += "CCSDS_OMM_VERS = 2.0\n";
        text += "OBJECT_NAME" + pad + "= " + name + (i % 3 == 0 ? "\r\n" : "\n");
        switch (i % 4) {
            case 0:
                text += "OBJECT_ID" + pad + "=" + id + "\n";
                break;
            case 1:
                text += pad + "OBJECT_ID =" + pad + id + " [x]" + pad + "\r\n";
                break;
            case 2:
                text += "COMMENT" + pad + "= OBJECT_ID = no\nOBJECT_ID=" + id + "\n";
                break;
            case 3:
                text += "OBJECT_ID " + pad + pad + " = " + id + pad + "\n";
                break;
        }
        text += "OBJECT ID = " + pad + "no\nMEAN_MOTION = 1" + pad + "\n";
        records.push_back(name + "|" + id);
    }
    text += "OBJECT_NAME = last\nOBJECT_ID = ID";
    records.push_back("last|ID");
    for (size_t step = 1; step <= 200; ++step) {
        EXPECT_EQ(NamesAndIds(text, step), records) << "step " << step;
        EXPECT_EQ(NamesAndIdsOfBlocks(text, step), records) << "blocks of " << step;
    }
}

}  // namespace
}  // namespace velmo
