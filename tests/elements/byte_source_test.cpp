#include "elements/byte_source.h"

#include <gtest/gtest.h>

#include <string>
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

}  // namespace
}  // namespace velmo
