#include "elements/byte_source.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/omm_sources.h"

namespace velmo {
namespace {

using testing::TextBytes;

// Every piece ReadRawLine gives, at most `limit` bytes each.
std::vector<std::string> RawPieces(const std::string& text, size_t limit, size_t step) {
    ByteSource source(TextBytes(text, step), 16);
    std::vector<std::string> pieces;
    for (std::string piece; source.ReadRawLine(piece, limit);)
        pieces.push_back(piece);
    return pieces;
}

TEST(ByteSourceTest, ALongLineComesInPiecesOfTheLimit) {
    for (size_t step : {size_t{1}, size_t{5}, size_t{100}}) {
        EXPECT_EQ(RawPieces("abcdefghij\nkl\n", 4, step),
                  (std::vector<std::string>{"abcd", "efgh", "ij\n", "kl\n"}))
            << "reads of " << step;
        EXPECT_EQ(RawPieces("abcd\nefg", 4, step), (std::vector<std::string>{"abcd", "\n", "efg"}))
            << "reads of " << step;
        EXPECT_EQ(RawPieces("ab\r\ncd", ByteSource::NoLimit, step),
                  (std::vector<std::string>{"ab\r\n", "cd"}))
            << "reads of " << step;
    }
}

// The same through ReadRawLineView, which sees a line in the block where it can.
std::vector<std::string> RawPieceViews(const std::string& text, size_t limit, size_t step) {
    ByteSource source(TextBytes(text, step), 16);
    std::vector<std::string> pieces;
    std::string spill;
    for (std::string_view piece; source.ReadRawLineView(piece, spill, limit);)
        pieces.emplace_back(piece);
    return pieces;
}

TEST(ByteSourceTest, ALineSeenInPlaceIsTheLineReadByCopy) {
    // Lines within a 16-byte block, across its end, longer than it, and pieces of
    // the limit, in reads of every size.
    const std::string texts[] = {
        "abcdefghij\nkl\n",
        "abcd\nefg",
        "ab\r\ncd",
        "a\nbb\nccc\ndddd\neeeee\nffffff\nggggggg\n",
        std::string(40, 'x') + "\ny",
        "\n\n\nz\n\n",
        std::string(15, 'q') + "\n" + std::string(16, 'r') + "\n" + std::string(17, 's'),
    };
    for (const std::string& text : texts) {
        for (size_t limit : {size_t{1}, size_t{4}, size_t{16}, size_t{33}, ByteSource::NoLimit}) {
            for (size_t step : {size_t{1}, size_t{5}, size_t{16}, size_t{100}}) {
                EXPECT_EQ(RawPieceViews(text, limit, step), RawPieces(text, limit, step))
                    << "limit " << limit << ", reads of " << step;
            }
        }
    }
    EXPECT_EQ(RawPieceViews("abcdefghij\nkl\n", 4, 3),
              (std::vector<std::string>{"abcd", "efgh", "ij\n", "kl\n"}));
}

TEST(ByteSourceTest, ReadLineCutsALongLineAndSkipsItsRest) {
    for (size_t step : {size_t{1}, size_t{3}, size_t{100}}) {
        ByteSource source(TextBytes("abcdefghij\r\nkl\r\nmnop\nqrstuvwxyz", step), 16);
        std::vector<std::string> lines;
        for (std::string line; source.ReadLine(line, 4);)
            lines.push_back(line);
        EXPECT_EQ(lines, (std::vector<std::string>{"abcd", "kl", "mnop", "qrst"}))
            << "reads of " << step;
    }
}

// Ahead shows the block's bytes not yet taken, reading the next block only once they
// are all taken, and the line readers go on after the bytes Take took.
TEST(ByteSourceTest, AheadShowsTheBlocksRestAndTakeTakesFromIt) {
    ByteSource source(TextBytes("abcdef\nghij\n", 5), 16);
    EXPECT_EQ(source.Ahead(), "abcde");
    source.Take(2);
    EXPECT_EQ(source.Ahead(), "cde");
    std::string line;
    ASSERT_TRUE(source.ReadRawLine(line));
    EXPECT_EQ(line, "cdef\n");
    EXPECT_EQ(source.Ahead(), "ghi");
    source.Take(3);
    EXPECT_EQ(source.Ahead(), "j\n");
    source.Take(2);
    EXPECT_EQ(source.Ahead(), "");
    EXPECT_FALSE(source.ReadRawLine(line));
}

// Blocks read where their reader holds them give every byte, line and piece that the
// same bytes read into the source's own block give, a byte-order mark skipped however
// few bytes the first blocks hold.
TEST(ByteSourceTest, BlocksReadInPlaceGiveWhatBlocksReadByCopyGive) {
    const std::string texts[] = {
        "abcdefghij\nkl\n",
        "\xEF\xBB\xBF"
        "ab\r\ncd",
        "\xEF\xBB\xBF",
        "\xEF\xBB",
        "\xEF\xBBx\n",
        "",
        "a\nbb\nccc\ndddd\neeeee\nffffff\nggggggg\n",
        std::string(40, 'x') + "\ny",
        std::string(15, 'q') + "\n" + std::string(16, 'r') + "\n" + std::string(17, 's'),
    };
    // Every piece, then the bytes left one at a time after a few pieces.
    auto read = [](ByteSource source, size_t limit) {
        std::vector<std::string> got;
        source.SkipByteOrderMark();
        std::string spill;
        std::string_view piece;
        for (int i = 0; i < 3 && source.ReadRawLineView(piece, spill, limit); ++i)
            got.emplace_back(piece);
        for (int c; (c = source.Next()) >= 0;)
            got.emplace_back(1, static_cast<char>(c));
        return got;
    };
    for (const std::string& text : texts) {
        for (size_t limit : {size_t{1}, size_t{4}, size_t{16}, ByteSource::NoLimit}) {
            for (size_t step : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{16}}) {
                std::vector<std::string> copied =
                    read(ByteSource(TextBytes(text, step), 16), limit);
                EXPECT_EQ(read(ByteSource(testing::TextBlocks(text, step)), limit), copied)
                    << "limit " << limit << ", blocks of " << step;
                EXPECT_EQ(read(ByteSource(TextBytes(text, 1 << 20)), limit), copied);
            }
        }
    }
}

}  // namespace
}  // namespace velmo
