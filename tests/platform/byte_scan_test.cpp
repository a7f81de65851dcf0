#include "platform/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace velmo {
namespace {

// Each stop byte at every place of texts up to three blocks of sixteen long, from every
// starting place, against the standard library's searches.
TEST(ByteScanTest, FindsWhatTheStandardSearchesFindAtEveryPlace) {
    for (size_t length = 0; length <= 48; ++length) {
        for (size_t stop = 0; stop <= length; ++stop) {
            for (char mark : {'=', '\t'}) {
                std::string text(length, 'K');
                if (stop < length)
                    text[stop] = mark;
                std::string blanks(length, ' ');
                if (stop < length)
                    blanks[stop] = 'V';
                for (size_t at = 0; at <= length; ++at) {
                    const std::string_view view(text);
                    size_t expected = std::min(view.find_first_of(" \t=", at), length);
                    EXPECT_EQ((FindFirstOf<' ', '\t', '='>(view, at)), expected)
                        << length << " " << stop << " " << at;
                    const std::string_view run(blanks);
                    size_t notBlank = std::min(run.find_first_not_of(" \t", at), length);
                    EXPECT_EQ((FindFirstNotOf<' ', '\t'>(run, at)), notBlank)
                        << length << " " << stop << " " << at;
                }
            }
        }
    }
}

// A byte with its top bit set is no match for a stop below 128.
TEST(ByteScanTest, BytesOfEightBitsAreNoStop) {
    std::string text(20, '\xE0');
    text[17] = '\n';
    EXPECT_EQ(FindFirstOf<'\n'>(text, 0), 17u);
    EXPECT_EQ(FindFirstOf<'\n'>(text, 18), 20u);
    EXPECT_EQ(FindFirstNotOf<'\xE0'>(text, 0), 17u);
}

}  // namespace
}  // namespace velmo
