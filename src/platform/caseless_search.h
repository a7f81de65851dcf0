#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// Several texts looked for together in long runs of bytes, ASCII letters in either
// case, in one pass whatever their number: each place is first sieved by three bytes,
// looked up sixteen places at a time where the processor can, a run of places where
// one passes by two bytes more, and only a place that passes is compared with the
// texts that may begin there. Each text is sieved at three of its own bytes chosen
// where it differs from the texts that begin as it does, or reaches its number, and
// where bytes are rare in bulletins, so a place passes for texts whose sieved bytes
// stand there, from which the texts' starts are worked back.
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
    // Stops looking for a text (case ignored); what is found after is what a search
    // made of the texts left finds, at the cost of a few look-ups rather than the
    // choice of every text's sieved bytes again.
    void Drop(std::string_view text);

  private:
    // The sieve looks at SievedBytes bytes of a place; a text's sieved byte j falls
    // in one of 16 rows by its low half and one by its high half, and marks its group
    // (one of eight bits) in both.
    static constexpr size_t SievedBytes = 3;
    // Where they stand from the place: the place's own, for the stop bytes, and two
    // more with one between, which among names alike at their start ("COSMOS 2251")
    // reach the digits that tell them apart.
    static constexpr std::array<uint8_t, SievedBytes> Sieved{0, 2, 3};
    // A run of places where one passes is looked at again by two more bytes of each,
    // the one between and the one after, marked the same way: most places that pass by
    // three bytes, names that share them with a text's, lack the others, and a run that
    // passes costs far more than two more look-ups of the run.
    static constexpr size_t CheckedBytes = 2;
    static constexpr std::array<uint8_t, CheckedBytes> Checked{1, 4};
    // How far after a place the bytes looked at reach.
    static constexpr size_t Reach = std::max(Sieved.back(), Checked.back());
    using Rows = std::array<uint8_t, 16>;
    struct Text {
        std::string text;
        uint8_t group = 0;  // its bit
        // Its first eight bytes (fewer in a shorter text) as a word, letters in lower
        // case, and the bits of the word that a place's bytes are compared in, with
        // the case bit of its letters left out: one comparison turns most places away.
        // The same of its last eight bytes in a longer text: two tell a text of up to
        // sixteen bytes whole.
        uint64_t start = 0;
        uint64_t startBits = 0;
        uint64_t end = 0;
        uint64_t endBits = 0;
        uint8_t anchor = 0;  // where its sieved bytes begin
    };
    // How far into a text its sieved bytes may begin.
    static constexpr size_t MostAnchor = 13;
    static constexpr size_t NoPlace = static_cast<size_t>(-1);

    void MarkText(const Text& text);
    void MarkGroups(uint8_t groups);
    void MarkGroupsAndReach();
    // The groups a place may begin a text of, by the sieve alone.
    uint8_t Groups(std::string_view bytes, size_t at) const;
    // Whether the text begins at the place.
    bool BeginsAt(std::string_view bytes, size_t at, const Text& text) const;
    // The earliest place where a text of one of the groups begins with its sieved bytes
    // at `at`; NoPlace when there is none.
    size_t EarliestStart(std::string_view bytes, size_t at, uint8_t groups) const;
    // The same, or `at` itself when a stop byte stands there.
    size_t FirstAt(std::string_view bytes, size_t at) const;
    // From `at` on, one place at a time.
    size_t FindFrom(std::string_view bytes, size_t at) const;
    // The first place, given one found by its sieved bytes.
    size_t EarliestAround(std::string_view bytes, size_t found) const;
#if defined(__x86_64__) || defined(__i386__)
    // From `at` on, as far as whole runs of places go, leaving `at` after the last run.
    // The first place among the passing lanes of a run that begins at `at` (a bit each,
    // `stopping` those at a stop byte; `lanes` their groups), or NoPlace.
    size_t FirstOfLanes(std::string_view bytes, size_t at, uint32_t passing, uint32_t stopping,
                        const uint8_t* lanes) const;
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
    size_t mostAnchor_ = 0;
    std::array<Rows, SievedBytes> low_{};
    std::array<Rows, SievedBytes> high_{};
    std::array<Rows, CheckedBytes> checkedLow_{};
    std::array<Rows, CheckedBytes> checkedHigh_{};
};

}  // namespace velmo
