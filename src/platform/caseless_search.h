#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// Several texts looked for together in long runs of bytes, ASCII letters in either
// case, in one pass whatever their number: each place is first sieved by its first
// three bytes, looked up sixteen places at a time where the processor can, and only a
// place that passes is compared with the texts that may begin there.
class CaselessSearch {
  public:
    // Finds nothing.
    CaselessSearch() = default;
    // `stops`: up to MostStops bytes at which a search also ends, wherever they stand.
    explicit CaselessSearch(const std::vector<std::string>& texts, std::string_view stops = {});

    static constexpr size_t MostStops = 3;

    // The first place of `bytes` where one of the texts begins and ends inside them, or
    // where a stop byte stands; bytes.size() when there is none. An empty text begins
    // at the first place.
    size_t FindFirst(std::string_view bytes) const;
    bool LooksForNothing() const { return texts_.empty() && !anyEmpty_; }

  private:
    // The sieve looks at the first SievedBytes bytes of a place; a text's byte j falls
    // in one of 16 rows by its low half and one by its high half, and marks its group
    // (one of eight bits) in both.
    static constexpr size_t SievedBytes = 3;
    using Rows = std::array<uint8_t, 16>;
    struct Text {
        std::string text;
        uint8_t group;  // its bit
        // Its first eight bytes (fewer in a shorter text) as a word, letters in lower
        // case, and the bits of the word that a place's bytes are compared in, with
        // the case bit of its letters left out: one comparison turns most places away.
        // The same of its last eight bytes in a longer text: two tell a text of up to
        // sixteen bytes whole.
        uint64_t start = 0;
        uint64_t startBits = 0;
        uint64_t end = 0;
        uint64_t endBits = 0;
    };

    // The groups a place may begin a text of, by the sieve alone.
    uint8_t Groups(std::string_view bytes, size_t at) const;
    // Whether a text of one of the groups begins at the place.
    bool BeginsAt(std::string_view bytes, size_t at, uint8_t groups) const;
    // From `at` on, one place at a time.
    size_t FindFrom(std::string_view bytes, size_t at) const;
#if defined(__x86_64__) || defined(__i386__)
    // From `at` on, as far as whole runs of places go, leaving `at` after the last run.
    size_t FindSixteenAtATime(std::string_view bytes, size_t& at) const;
    size_t FindThirtyTwoAtATime(std::string_view bytes, size_t& at) const;
#endif

    bool IsStop(char byte) const {
        return stops_.find(byte) != std::string::npos;
    }

    std::vector<Text> texts_;
    std::array<size_t, 9> groupStarts_{};  // where each group's texts begin, and the end
    std::string stops_;
    bool anyEmpty_ = false;
    std::array<Rows, SievedBytes> low_{};
    std::array<Rows, SievedBytes> high_{};
};

}  // namespace velmo
