#include "elements/omm_json_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/failure_of.h"
#include "support/omm_records.h"
#include "support/omm_sources.h"

namespace velmo {
namespace {

using testing::TextBytes;

std::vector<std::string> NamesAndIds(const std::string& text) {
    OmmJsonReader reader(TextBytes(text), text.size());
    std::vector<std::string> records;
    OmmRecord record;
    while (testing::NextRecordCopy(reader, record))
        records.push_back(record[OmmField::ObjectName] + "|" + record[OmmField::ObjectId]);
    return records;
}

// A record's end is found by its brackets outside strings: brackets, quotes and
// backslashes inside strings, values nested in fields no set uses, at every place
// of a block of 64 bytes (a padding field before them moves them along).
TEST(OmmJsonReaderTest, RecordsEndAtTheirClosingBraceWhateverTheirStringsHold) {
    struct Case {
        const char* what;
        std::string name;      // as written in the file
        std::string expected;  // as read
        std::string extra;     // a field no set uses, after the name
    };
    const Case cases[] = {
        {"brackets in a string", R"(A}]{[B)", "A}]{[B", R"("X":1)"},
        {"an escaped quote before a brace", R"(A\"}B)", "A\"}B", R"("X":"}")"},
        {"a backslash last in a string", R"(A\\)", "A\\", R"("X":"\\")"},
        {"escaped backslashes and quotes", R"(\\\"\\)", "\\\"\\", R"("X":"\"]")"},
        {"a unicode escape", R"(\u0041})", "A}", R"("X":[1,{"Y":"]"}])"},
        {"nested values", "N", "N", R"("X":{"A":[[{"B":{}}],[]],"C":"{"})"},
        {"a long string", std::string(150, '}'), std::string(150, '}'),
         "\"X\":\"" + std::string(130, '{') + "\""},
    };
    for (const Case& c : cases) {
        for (size_t pad = 0; pad <= 70; ++pad) {
            const std::string record = "{\"P\":\"" + std::string(pad, ' ') +
                                       "\",\"OBJECT_NAME\":\"" + c.name + "\"," + c.extra +
                                       ",\"OBJECT_ID\":\"I" + std::to_string(pad) + "\"}";
            const std::string text = "[" + record + " ,\n" + record + "," + record + "]";
            const std::string read = c.expected + "|I" + std::to_string(pad);
            EXPECT_EQ(NamesAndIds(text), (std::vector<std::string>{read, read, read}))
                << c.what << ", padding " << pad;
        }
    }
}

TEST(OmmJsonReaderTest, ARecordLeftOpenIsAFault) {
    for (const std::string& text :
         {std::string(R"([{"OBJECT_NAME":"A"},{"OBJECT_NAME":"}"])"),
          std::string(R"([{"OBJECT_NAME":"A"},{"OBJECT_NAME":"B\"}])"),
          R"([{"OBJECT_NAME":"A"},{"X":[)" + std::string(200, '{') + "]}]"}) {
        OmmJsonReader reader(TextBytes(text), text.size());
        OmmRecord record;
        ASSERT_TRUE(testing::NextRecordCopy(reader, record)) << text;
        EXPECT_EQ(record[OmmField::ObjectName], "A");
        EXPECT_NE(testing::FailureOf([&] { testing::NextRecordCopy(reader, record); }),
                  "no failure")
            << text;
    }
}

}  // namespace
}  // namespace velmo
