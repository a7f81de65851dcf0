#include "channels/input_reader.h"

#include "platform/end_check.h"
#include "platform/end_request.h"
#include "support/scripted_end_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "support/failure_of.h"

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "support/bulletins.h"
#include "support/temp_drive.h"

namespace velmo {
namespace {

using velmo::testing::FailureOf;

using testing::TempDrive;

// Readers over files with the given bytes.
class ReaderStand {
  public:
    InputReader& Over(std::string_view bytes) {
        std::filesystem::path path = drive_.WriteFile("file" + std::to_string(++count_), bytes);
        return OverHostFile(path);
    }
    InputReader& OverHostFile(const std::filesystem::path& path) {
        reader_ = std::make_unique<InputReader>(FileHandle(::open(path.c_str(), O_RDONLY)), ends);
        return *reader_;
    }

    testing::ScriptedEndCheck ends;

  private:
    TempDrive drive_;
    std::unique_ptr<InputReader> reader_;
    int count_ = 0;
};

using Fields = std::vector<std::string>;

// Every field up to the end of the data, as a run reads a bulletin.
Fields AllTextFields(InputReader& reader) {
    Fields fields;
    while (!reader.AtEndOfData())
        fields.push_back(reader.ReadTextField());
    return fields;
}

struct FieldCase {
    const char* what;
    std::string bytes;
    Fields fields;
};

class TextFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(TextFieldTest, CutsTheFieldsOfAFile) {
    ReaderStand stand;
    EXPECT_EQ(AllTextFields(stand.Over(GetParam().bytes)), GetParam().fields);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFieldTest,
    ::testing::Values(
        FieldCase{"CR LF lines",
                  "ISS (ZARYA)\r\n1 25544U 98067A\r\n",
                  {"ISS (ZARYA)", "1 25544U 98067A"}},
        FieldCase{"LF-only lines",
                  "ISS (ZARYA)\n1 25544U\n2 25544\n",
                  {"ISS (ZARYA)", "1 25544U", "2 25544"}},
        FieldCase{"CR-only lines", "A\rB\r", {"A", "B"}},
        FieldCase{"mixed line ends", "A\r\nB\nC\rD", {"A", "B", "C", "D"}},
        FieldCase{"no final line end", "A\r\nB", {"A", "B"}},
        FieldCase{"a comma splits a line", "ONE,TWO\r\nTHREE", {"ONE", "TWO", "THREE"}},
        FieldCase{"blanks around fields", "   A B  ,  C  \r\n", {"A B", "C"}},
        FieldCase{"a line of blanks", "     \r\nX\r\n", {"", "X"}},
        FieldCase{"empty lines", "\r\n\r\nX", {"", "", "X"}},
        FieldCase{"LF-only empty line", "A\n\nB\n", {"A", "", "B"}},
        FieldCase{"a trailing tab stays", "\tA\t\r\n", {"A\t"}},
        FieldCase{"quotes hold a comma", "\"A, B\"\r\nC", {"A, B", "C"}},
        FieldCase{"quotes hold line ends", "\"TWO\r\nLINES\"\r\nX", {"TWO\r\nLINES", "X"}},
        FieldCase{"blanks inside quotes stay", "\"  A  \"  ,B", {"  A  ", "B"}},
        FieldCase{"text after a closing quote", "\"A\"B\r\n", {"A", "B"}},
        FieldCase{"a quote that never closes", "  \"OPEN, TO THE END", {"OPEN, TO THE END"}},
        FieldCase{"a quote later in a field", "A\"B\"C\r\n", {"A\"B\"C"}},
        FieldCase{"zero bytes are dropped", "A\0B\r\nC\0"s, {"AB", "C"}},
        FieldCase{"Ctrl+Z ends the data",
                  "A\r\nB\x1A"
                  "C\r\nD\r\n",
                  {"A", "B"}},
        FieldCase{"Ctrl+Z at a line start", "A\r\n\x1A\r\nB", {"A"}}),
    [](const ::testing::TestParamInfo<FieldCase>& param) {
        std::string name;
        for (const char* c = param.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(TextField, ReadingAtTheEndFailsEvenAfterALineEnd) {
    ReaderStand stand;
    InputReader& reader = stand.Over("LAST\r\n");
    EXPECT_EQ(reader.ReadTextField(), "LAST");
    EXPECT_TRUE(reader.AtEndOfData());
    EXPECT_EQ(FailureOf([&] { reader.ReadTextField(); }),
              FailureKindText(FailureKind::InputPastEnd));
    EXPECT_EQ(FailureOf([&] { reader.ReadWholeLine(); }),
              FailureKindText(FailureKind::InputPastEnd));
    EXPECT_EQ(FailureOf([&] { reader.ReadNumberField(); }),
              FailureKindText(FailureKind::InputPastEnd));
}

TEST(TextField, OnlySpacesLeftIsReadingPastTheEnd) {
    ReaderStand stand;
    InputReader& reader = stand.Over("A,   ");
    EXPECT_EQ(reader.ReadTextField(), "A");
    EXPECT_FALSE(reader.AtEndOfData());
    EXPECT_EQ(FailureOf([&] { reader.ReadTextField(); }),
              FailureKindText(FailureKind::InputPastEnd));
}

TEST(TextField, AtEndOfDataSeesTheCtrlZWithoutTakingIt) {
    ReaderStand stand;
    InputReader& reader = stand.Over(
        "A\r\n\x1A"
        "B");
    reader.ReadTextField();
    EXPECT_TRUE(reader.AtEndOfData());
    EXPECT_TRUE(reader.AtEndOfData());
    EXPECT_EQ(FailureOf([&] { reader.ReadTextField(); }),
              FailureKindText(FailureKind::InputPastEnd));
}

TEST(TextField, AnEmptyFileIsAtItsEnd) {
    ReaderStand stand;
    InputReader& reader = stand.Over("");
    EXPECT_TRUE(reader.AtEndOfData());
    EXPECT_EQ(FailureOf([&] { reader.ReadTextField(); }),
              FailureKindText(FailureKind::InputPastEnd));
}

// The longest text the original program could hold.
constexpr size_t LongestField = 32767;

TEST(TextField, FieldsAndLinesLongerThanTheLongestTextAreCutAndTheirLineSkipped) {
    std::string longLine(200000, 'x');
    const std::string kept = longLine.substr(0, LongestField);
    ReaderStand stand;
    EXPECT_EQ(AllTextFields(stand.Over(longLine + "\r\nAFTER")), (Fields{kept, "AFTER"}));
    InputReader& lines = stand.Over(longLine + "\nAFTER");
    EXPECT_EQ(lines.ReadWholeLine(), kept);
    EXPECT_EQ(lines.ReadWholeLine(), "AFTER");
    // A comma or quote after the cut starts no field: the rest of the line goes.
    EXPECT_EQ(AllTextFields(stand.Over(longLine + ",Y,\"Z\"\r\nNEXT")), (Fields{kept, "NEXT"}));
    EXPECT_EQ(AllTextFields(stand.Over("\"" + longLine + "\"\r\nNEXT")), (Fields{kept, "NEXT"}));
    // Exactly the longest text is whole, and the field after it is read.
    EXPECT_EQ(AllTextFields(stand.Over(kept + ",Y\r\n")), (Fields{kept, "Y"}));
}

TEST(TextField, RunsOfZeroBytesAreDroppedAcrossBlocks) {
    ReaderStand stand;
    const std::string zeros(300000, '\0');
    EXPECT_EQ(AllTextFields(stand.Over("A" + zeros + "B," + zeros + "C\r\n")), (Fields{"AB", "C"}));
    InputReader& lines = stand.Over(zeros + "LINE" + zeros + "\r\n");
    EXPECT_EQ(lines.ReadWholeLine(), "LINE");
    EXPECT_TRUE(lines.AtEndOfData());
}

// A long read asks, a block at a time, whether the program is to end; the answer
// (here: after a few blocks) unwinds it from the middle of a line.
TEST(TextField, ALongReadAsksWhetherToEndAndStopsWhenTold) {
    ReaderStand stand;
    InputReader& reader = stand.Over(std::string(2'000'000, '\0') + "x\r\n");
    stand.ends.asked = 0;
    stand.ends.answer = [&] {
        if (stand.ends.asked > 3)
            throw EndRequested{15};
    };
    EXPECT_THROW(reader.ReadWholeLine(), EndRequested);
    EXPECT_EQ(stand.ends.asked, 4);
}

TEST(TextField, ALineEndSplitAcrossBlocksIsOneLineEnd) {
    // The CR is the last byte of the first 64 KiB block, the LF the first of the next.
    std::string first(64 * 1024 - 1, 'a');
    ReaderStand stand;
    EXPECT_EQ(AllTextFields(stand.Over(first + "\r\nB")),
              (Fields{first.substr(0, LongestField), "B"}));
    // The same with fields short enough to be kept whole.
    const std::string a(32000, 'a'), b(32000, 'b'), c(64 * 1024 - 1 - 64002, 'c');
    EXPECT_EQ(AllTextFields(stand.Over(a + "," + b + "," + c + "\r\nB")), (Fields{a, b, c, "B"}));
}

TEST(TextField, FieldsReadTheSameWhereverTheBlockBoundaryFalls) {
    // Mixed fields (commas, quotes, tabs, zero bytes, every kind of line end), read
    // after a first line that moves them across the 64 KiB boundary byte by byte.
    std::string fields = " ab ,\"q,1\" , c\td \r\n\"x\"y,e";
    fields += std::string(1, '\0') + "f\rg\n\n  h  ,i, \"j\r\nk\"\r\n";
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += fields;
    ReaderStand stand;
    Fields expected = AllTextFields(stand.Over(text));
    for (size_t lead = 64 * 1024 - 160; lead < 64 * 1024 + 2; ++lead) {
        InputReader& reader = stand.Over(std::string(lead, 'L') + "\n" + text);
        // The first line is longer than the longest field: it comes back cut.
        ASSERT_EQ(reader.ReadTextField(), std::string(std::min<size_t>(lead, 32767), 'L'));
        ASSERT_EQ(AllTextFields(reader), expected) << "first line of " << lead;
    }
}

// Every field as a view, each taken before the next is read, as a run over a
// bulletin takes them.
Fields AllTextFieldViews(InputReader& reader) {
    Fields fields;
    while (std::optional<std::string_view> field = reader.NextTextFieldView())
        fields.emplace_back(*field);
    return fields;
}

TEST(TextFieldView, ViewsHoldTheFieldsWhereverTheBlockBoundaryFalls) {
    // Short lines of every line end, so that each kind of field end falls on the last
    // bytes of the 64 KiB block as the first line grows: a view must not see the
    // next block's bytes.
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "LINE " + std::to_string(i) +
                (i % 3 == 0   ? "\r\n"
                 : i % 3 == 1 ? "\n"
                              : "\r") +
                "A" + std::to_string(i) + "," + " \"Q" + std::to_string(i) + "\"\r\n";
    // A whole block after them, so that the next block overwrites all of the first.
    for (int i = 0; i < 9000; ++i)
        text += "NEXT " + std::to_string(i) + "\r\n";
    ReaderStand stand;
    const Fields expected = AllTextFields(stand.Over(text));
    ASSERT_EQ(expected.size(), 9120u);
    ASSERT_EQ(expected[2], "Q0");
    for (size_t lead = 64 * 1024 - 200; lead < 64 * 1024 + 2; ++lead) {
        InputReader& reader = stand.Over(std::string(lead, 'L') + "\n" + text);
        ASSERT_EQ(reader.NextTextFieldView(), std::string(std::min<size_t>(lead, 32767), 'L'));
        ASSERT_EQ(AllTextFieldViews(reader), expected) << "first line of " << lead;
    }
}

TEST(TextFieldView, ControlCharactersThatEndNothingStayInTheField) {
    // Every control character but the line ends, the zero byte and Ctrl+Z, at every
    // place of a field longer than a few blocks of sixteen bytes.
    ReaderStand stand;
    for (int control = 1; control < 32; ++control) {
        if (control == '\r' || control == '\n' || control == 26)
            continue;
        for (size_t at = 1; at < 47; ++at) {
            std::string field = std::string(at, 'A') + std::string(47 - at, 'B');
            field[at] = static_cast<char>(control);
            ASSERT_EQ(AllTextFieldViews(stand.Over(field + ",NEXT\r\n")), (Fields{field, "NEXT"}))
                << "control " << control << " at " << at;
        }
    }
}

TEST(TextFieldView, NothingWhereTheDataEndsBeforeAField) {
    ReaderStand stand;
    EXPECT_EQ(AllTextFieldViews(stand.Over("A,   ")), Fields{"A"});
    EXPECT_EQ(AllTextFieldViews(stand.Over("A\r\n  \r\n")), (Fields{"A", ""}));
    EXPECT_EQ(AllTextFieldViews(stand.Over("A\r\n\x1A"
                                           "B")),
              Fields{"A"});
    EXPECT_EQ(AllTextFieldViews(stand.Over("")), Fields{});
    // The same fields as the reads that fail at the end give.
    const std::string mixed = " ab ,\"q,1\" , c\td \r\n\"x\"y,e\rg\n\n  h  ,i, \"j\r\nk\"\r\n";
    EXPECT_EQ(AllTextFieldViews(stand.Over(mixed)), AllTextFields(stand.Over(mixed)));
}

struct NumberCase {
    std::string bytes;
    std::vector<int16_t> values;
};

class NumberFieldTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFieldTest, ReadsWholeNumbers) {
    ReaderStand stand;
    InputReader& reader = stand.Over(GetParam().bytes);
    std::vector<int16_t> values;
    while (!reader.AtEndOfData())
        values.push_back(reader.ReadNumberField());
    EXPECT_EQ(values, GetParam().values) << GetParam().bytes;
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberFieldTest,
                         ::testing::Values(NumberCase{" 12 \r\n", {12}}, NumberCase{"12\n", {12}},
                                           NumberCase{"3,4\r\n", {3, 4}},
                                           NumberCase{"5 6\r\n", {5, 6}},
                                           NumberCase{"ABC\r\n", {0}}, NumberCase{"12x\r\n", {12}},
                                           NumberCase{"-2.5\r\n3.5\r\n", {-2, 4}},
                                           NumberCase{"&H1F\r\n", {31}}, NumberCase{"\r\n", {0}},
                                           NumberCase{"32767,-32768", {32767, -32768}}));

TEST(NumberField, OutOfRangeIsAnOverflow) {
    ReaderStand stand;
    EXPECT_EQ(FailureOf([&] { stand.Over("40000\r\n").ReadNumberField(); }),
              FailureKindText(FailureKind::Overflow));
    EXPECT_EQ(FailureOf([&] { stand.Over("-32769\r\n").ReadNumberField(); }),
              FailureKindText(FailureKind::Overflow));
}

TEST(NumberField, TheCountLineLeavesTheNextLineForTheNextField) {
    ReaderStand stand;
    InputReader& reader = stand.Over("SCRN:\r\n 2 \r\nISS\r\nHST\r\n");
    EXPECT_EQ(reader.ReadTextField(), "SCRN:");
    EXPECT_EQ(reader.ReadNumberField(), 2);
    EXPECT_EQ(AllTextFields(reader), (Fields{"ISS", "HST"}));
}

TEST(WholeLine, KeepsBlanksCommasAndQuotes) {
    ReaderStand stand;
    InputReader& reader = stand.Over("  Indented, \"quoted\"  \r\n\tTab\nCR only\rLast");
    EXPECT_EQ(reader.ReadWholeLine(), "  Indented, \"quoted\"  ");
    EXPECT_EQ(reader.ReadWholeLine(), "\tTab");
    EXPECT_EQ(reader.ReadWholeLine(), "CR only");
    EXPECT_EQ(reader.ReadWholeLine(), "Last");
    EXPECT_TRUE(reader.AtEndOfData());
}

TEST(WholeLine, DropsZeroBytesAndStopsAtCtrlZ) {
    ReaderStand stand;
    InputReader& reader = stand.Over(
        "A\0B\r\n\r\nC\x1A"
        "D\r\n"s);
    EXPECT_EQ(reader.ReadWholeLine(), "AB");
    EXPECT_EQ(reader.ReadWholeLine(), "");
    EXPECT_EQ(reader.ReadWholeLine(), "C");
    EXPECT_TRUE(reader.AtEndOfData());
}

// The lines of a text as an editor shows them, with the blanks at both ends that a
// text field drops cut off.
Fields TrimmedLines(const std::string& bytes) {
    Fields lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty())
        lines.push_back(line);
    for (std::string& text : lines) {
        size_t start = text.find_first_not_of(" \t");
        text = start == std::string::npos
                   ? ""
                   : text.substr(start, text.find_last_not_of(' ') - start + 1);
    }
    return lines;
}

class RealBulletinTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RealBulletinTest, ReadsOneFieldPerLine) {
    std::optional<std::filesystem::path> path = testing::SharedBulletinPath(GetParam());
    if (!path)
        GTEST_SKIP() << "the shared bulletins are not here";
    ReaderStand stand;
    Fields fields = AllTextFields(stand.OverHostFile(*path));
    Fields expected = TrimmedLines(testing::ReadHostFile(*path));
    ASSERT_EQ(fields.size(), expected.size());
    for (size_t i = 0; i < fields.size(); ++i)
        ASSERT_EQ(fields[i], expected[i]) << "line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Bulletins, RealBulletinTest,
                         ::testing::Values("catalog-spacetrack-3le-2022.txt",
                                           "old-1999-catalog-crlf.tle",
                                           "celestrak-visual-2013.txt"));

// A pipe gives its bytes as its writer writes them; the form of a bulletin is told
// from its first block, which must therefore hold what a file's would.
TEST(InputReaderPipeTest, TheFirstBlockOfAPipeIsReadInFull) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    std::thread writer([out = ends[1]] {
        for (const char* piece :
             {"OBJECT_NAME,OBJECT", "_ID,NORAD_CAT_ID\n", "ISS (ZARYA),1998-067A,25544\n"}) {
            [[maybe_unused]] ssize_t written = ::write(out, piece, std::strlen(piece));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::close(out);
    });
    NoEndCheck nothing;
    InputReader reader{FileHandle(ends[0]), nothing};
    EXPECT_EQ(reader.PeekBytes(),
              "OBJECT_NAME,OBJECT_ID,NORAD_CAT_ID\nISS (ZARYA),1998-067A,25544\n");
    writer.join();
    char rest[128];
    EXPECT_EQ(reader.ReadBytes(rest, sizeof rest), 63u);
    EXPECT_EQ(reader.ReadBytes(rest, sizeof rest), 0u);
}

// The last field of a line as the field readers cut it: after its last comma or line
// end, blanks cut off; nothing for a line whose fields may have been cut short.
TEST(InputReaderLastFieldTest, IsTheFieldTheReadersGiveLast) {
    struct Case {
        std::string bytes;
        std::optional<std::string> field;
    };
    const std::string longLine(32768, 'x');
    for (const Case& c : std::vector<Case>{
             {"2 25544  51.6\n", "2 25544  51.6"},
             {"0 ISS\r\n1 25544U\r\n2 25544  51.6  \r\n", "2 25544  51.6"},
             {"NAME,2 25544\n", "2 25544"},
             {"  \t 2 x\n", "2 x"},
             {"2 x\rLATER\n", "LATER"},
             {"2 x\r\r\n", ""},
             {"2 x,\n", ""},
             {longLine + ",2 x\n", std::nullopt},
             {"\n" + longLine.substr(5) + ",2 x\n", "2 x"},
         }) {
        EXPECT_EQ(InputReader::LastFieldOfLine(c.bytes, c.bytes.size() - 1), c.field)
            << c.bytes.substr(0, 40);
    }
}

}  // namespace
}  // namespace velmo
