#include "platform/caseless_search.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/text_rules.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace velmo {

namespace {

constexpr size_t GroupCount = 8;
constexpr uint8_t AllGroups = 0xFF;

constexpr char LowerCaseLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

#if defined(__x86_64__) || defined(__i386__)
// The byte shuffle the sieve's look-ups are made of came after the processors the
// program is built for, so it is used where the processor has it.
bool HasByteShuffle() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
// And thirty-two places at a time where it has the wider registers.
bool HasWideByteShuffle() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Up to eight bytes of a text as a word in memory order, lowest first, letters in lower
// case, and the bits of it that a place's bytes are compared in.
void WordOf(std::string_view text, uint64_t& word, uint64_t& bits) {
    for (size_t j = 0; j < text.size(); ++j) {
        const auto byte = static_cast<unsigned char>(text[j]);
        const bool letter = byte >= 'A' && byte <= 'Z';
        word |= uint64_t{static_cast<unsigned char>(letter ? byte | 0x20U : byte)} << (8 * j);
        bits |= uint64_t{letter ? 0xDFU : 0xFFU} << (8 * j);
    }
}

// How often each byte stands in two-line bulletins, letters in lower case, in parts of
// 10,000: blanks and digits fill most of the element lines, and letters are mostly the
// names'. A sieve of rarer bytes lets fewer places through.
constexpr std::array<uint16_t, 256> ByteShares = [] {
    std::array<uint16_t, 256> shares{};
    shares.fill(1);
    shares[' '] = 1744;
    const std::array<uint16_t, 10> digits{1484, 787, 797, 576, 520, 525, 459, 446, 451, 688};
    for (size_t d = 0; d < digits.size(); ++d)
        shares['0' + d] = digits[d];
    shares['.'] = 444;
    shares['\n'] = 191;
    shares['\r'] = 100;
    shares['-'] = 164;
    shares['+'] = 21;
    const std::array<uint16_t, 26> letters{67, 53, 31, 42, 63, 13, 16, 7,  24, 4, 17, 29, 19,
                                           39, 34, 7,  2,  32, 55, 36, 78, 3,  5, 3,  9,  5};
    for (size_t l = 0; l < letters.size(); ++l)
        shares['a' + l] = letters[l];
    return shares;
}();

// Where a text's number begins, or its end without one.
size_t NumberStart(const std::string& text) {
    return static_cast<size_t>(std::find_if(text.begin(), text.end(), IsDigit) - text.begin());
}

// How far a text begins as another does, up to its first digit: satellites' names
// begin alike by the thousand ("COSMOS 2251", "STARLINK-1033"), and texts that begin
// alike stand for the many names of a bulletin that begin so too, while the numbers
// tell them apart.
size_t SharedStart(const std::string& text, const std::vector<std::string>& texts) {
    size_t shared = 0;
    for (const std::string& other : texts) {
        if (&other == &text)
            continue;
        const auto [mismatch, unused] =
            std::mismatch(text.begin(), text.end(), other.begin(), other.end());
        shared = std::max(shared, static_cast<size_t>(mismatch - text.begin()));
    }
    return std::min(shared, NumberStart(text));
}

// What sieving a text at the bytes from `anchor` costs, the lower the better: each
// sieved byte in the start it shares with other texts weighs as much as bytes that
// stand once in ten thousand places, one in the rest of its start before its number
// a tenth of that (a bulletin may hold many names that begin so, or few), and
// otherwise the more often the bytes stand in bulletins, the more places pass.
double SieveCost(const std::string& text, size_t anchor, size_t sharedStart, size_t numberStart,
                 const std::array<uint8_t, 3>& places) {
    constexpr double SharedByteCost = 1e-4;
    constexpr double NamedByteCost = 1e-5;
    double cost = 0;
    double share = 1;
    for (uint8_t place : places) {
        const char c = text[anchor + place];
        share *= ByteShares[static_cast<unsigned char>(LowerCaseLetter(c))] / 10000.0;
        if (anchor + place < sharedStart)
            cost += SharedByteCost;
        else if (anchor + place < numberStart)
            cost += NamedByteCost;
    }
    return cost + share;
}

}  // namespace

CaselessSearch::CaselessSearch(const std::vector<std::string>& texts, std::string_view stops)
    : stops_(stops.substr(0, MostStops)) {
    std::vector<std::string> folded;
    for (const std::string& text : texts)
        folded.push_back(UpperCase(text));
    std::sort(folded.begin(), folded.end());
    folded.erase(std::unique(folded.begin(), folded.end()), folded.end());
    if (!folded.empty() && folded.front().empty()) {
        anyEmpty_ = true;
        folded.erase(folded.begin());
    }
    // A text is sieved at its start, whose first byte, a name's, seldom stands in the
    // element lines; one that begins as another does, or has a number, may be sieved
    // further in, where its bytes differ from the other's or reach its number, at a
    // byte that is neither a digit nor a blank, which fill the element lines.
    for (const std::string& each : folded) {
        Text text{each};
        const size_t sharedStart = SharedStart(each, folded);
        const size_t numberStart = NumberStart(each);
        const bool further = sharedStart > 0 || numberStart < each.size();
        double best = 0;
        for (size_t anchor = 0;
             further && anchor <= MostAnchor && anchor + Sieved.back() < text.text.size();
             ++anchor) {
            if (anchor > 0 && (IsDigit(text.text[anchor]) || text.text[anchor] == ' '))
                continue;
            const double cost = SieveCost(text.text, anchor, sharedStart, numberStart, Sieved);
            if (anchor == 0 || cost < best) {
                best = cost;
                text.anchor = static_cast<uint8_t>(anchor);
            }
        }
        WordOf(text.text.substr(0, 8), text.start, text.startBits);
        if (text.text.size() > 8)
            WordOf(std::string_view(text.text).substr(text.text.size() - 8), text.end,
                   text.endBits);
        texts_.push_back(std::move(text));
    }
    // Texts whose sieved bytes begin alike share a group, so that a place passing the sieve
    // for one group seldom does for the texts of another.
    std::sort(texts_.begin(), texts_.end(), [](const Text& a, const Text& b) {
        return std::string_view(a.text).substr(a.anchor) <
               std::string_view(b.text).substr(b.anchor);
    });
    for (size_t i = 0; i < texts_.size(); ++i)
        texts_[i].group = static_cast<uint8_t>(1U << (i * GroupCount / texts_.size()));
    MarkGroups(AllGroups);
}

void CaselessSearch::Drop(std::string_view text) {
    if (text.empty()) {
        anyEmpty_ = false;
        return;
    }
    const auto found = std::find_if(texts_.begin(), texts_.end(), [&](const Text& each) {
        return EqualIgnoringCase(each.text, text);
    });
    if (found == texts_.end())
        return;
    const uint8_t group = found->group;
    texts_.erase(found);
    MarkGroups(group);
}

// The text's sieved and checked bytes, in both cases, mark its group in the rows of
// their halves.
void CaselessSearch::MarkText(const Text& text) {
    const auto mark = [&](size_t place, Rows& low, Rows& high) {
        if (text.anchor + place >= text.text.size()) {
            // A short text passes whatever follows it.
            for (size_t row = 0; row < 16; ++row) {
                low[row] |= text.group;
                high[row] |= text.group;
            }
            return;
        }
        const char c = text.text[text.anchor + place];
        for (char either : {c, LowerCaseLetter(c)}) {
            const auto byte = static_cast<unsigned char>(either);
            low[byte & 15U] |= text.group;
            high[byte >> 4U] |= text.group;
        }
    };
    for (size_t j = 0; j < SievedBytes; ++j)
        mark(Sieved[j], low_[j], high_[j]);
    for (size_t j = 0; j < CheckedBytes; ++j)
        mark(Checked[j], checkedLow_[j], checkedHigh_[j]);
}

// The rows of the sieve for `groups`, from their texts: a group's bits come from its
// own texts alone, so a text let go of leaves its group to be marked again from the
// texts still in it, the other groups as they were. Then the groups' runs of texts and
// the furthest anchor.
void CaselessSearch::MarkGroups(uint8_t groups) {
    const auto clear = [groups](auto& rows) {
        for (Rows& row : rows)
            for (uint8_t& bits : row)
                bits &= static_cast<uint8_t>(~groups);
    };
    clear(low_);
    clear(high_);
    clear(checkedLow_);
    clear(checkedHigh_);
    for (const Text& text : texts_)
        if ((text.group & groups) != 0)
            MarkText(text);
    MarkGroupsAndReach();
}

void CaselessSearch::MarkGroupsAndReach() {
    mostAnchor_ = 0;
    for (const Text& text : texts_)
        mostAnchor_ = std::max<size_t>(mostAnchor_, text.anchor);
    // The texts stand in the order of their groups: each group's are a run of them.
    groupStarts_ = {};
    for (size_t group = 0; group < GroupCount; ++group) {
        size_t end = groupStarts_[group];
        while (end < texts_.size() && texts_[end].group == 1U << group)
            ++end;
        groupStarts_[group + 1] = end;
    }
}

uint8_t CaselessSearch::Groups(std::string_view bytes, size_t at) const {
    uint8_t groups = AllGroups;
    for (size_t j = 0; j < SievedBytes && at + Sieved[j] < bytes.size(); ++j) {
        const auto byte = static_cast<unsigned char>(bytes[at + Sieved[j]]);
        groups &= low_[j][byte & 15U] & high_[j][byte >> 4U];
    }
    for (size_t j = 0; j < CheckedBytes && at + Checked[j] < bytes.size(); ++j) {
        const auto byte = static_cast<unsigned char>(bytes[at + Checked[j]]);
        groups &= checkedLow_[j][byte & 15U] & checkedHigh_[j][byte >> 4U];
    }
    return groups;
}

bool CaselessSearch::BeginsAt(std::string_view bytes, size_t at, const Text& text) const {
    const size_t size = text.text.size();
    if (size > bytes.size() - at)
        return false;
    // The words hold the bytes in memory order as the starts were made, lowest first.
    if (std::endian::native == std::endian::little && bytes.size() - at >= 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        if (((word ^ text.start) & text.startBits) != 0)
            return false;
        if (size > 8) {
            uint64_t last = 0;
            std::memcpy(&last, bytes.data() + at + size - 8, 8);
            if (((last ^ text.end) & text.endBits) != 0)
                return false;
        }
        if (size <= 16)
            return true;
    }
    return EqualIgnoringCase(bytes.substr(at, size), text.text);
}

size_t CaselessSearch::EarliestStart(std::string_view bytes, size_t at, uint8_t groups) const {
    size_t earliest = NoPlace;
    for (unsigned left = groups; left != 0; left &= left - 1) {
        const auto group = static_cast<size_t>(__builtin_ctz(left));
        for (size_t i = groupStarts_[group]; i < groupStarts_[group + 1]; ++i) {
            const Text& text = texts_[i];
            if (text.anchor <= at && at - text.anchor < earliest &&
                BeginsAt(bytes, at - text.anchor, text))
                earliest = at - text.anchor;
        }
    }
    return earliest;
}

size_t CaselessSearch::FirstAt(std::string_view bytes, size_t at) const {
    const uint8_t groups = Groups(bytes, at);
    const size_t found = groups == 0 ? NoPlace : EarliestStart(bytes, at, groups);
    return IsStop(bytes[at]) ? std::min(found, at) : found;
}

size_t CaselessSearch::FindFrom(std::string_view bytes, size_t at) const {
    for (; at < bytes.size(); ++at)
        if (const size_t found = FirstAt(bytes, at); found != NoPlace)
            return found;
    return bytes.size();
}

// A text sieved at a window after its start is seen up to mostAnchor_ places after it
// begins: a place found is the first only when the places after it that far show no
// text beginning before it.
size_t CaselessSearch::EarliestAround(std::string_view bytes, size_t found) const {
    const size_t end = std::min(bytes.size(), found + mostAnchor_);
    for (size_t at = found + 1; at < end; ++at)
        found = std::min(found, FirstAt(bytes, at));
    return found;
}

#if defined(__x86_64__) || defined(__i386__)
size_t CaselessSearch::FirstOfLanes(std::string_view bytes, size_t at, uint32_t passing,
                                    uint32_t stopping, const uint8_t* lanes) const {
    for (; passing != 0; passing &= passing - 1) {
        const auto lane = static_cast<unsigned>(__builtin_ctz(passing));
        // A text sieved at a stop byte of its own begins before it.
        const size_t found = EarliestStart(bytes, at + lane, lanes[lane]);
        if (((stopping >> lane) & 1U) != 0)
            return std::min(found, at + lane);
        if (found != NoPlace)
            return found;
    }
    return NoPlace;
}

namespace {

// The steps of the loops below, sixteen places (or thirty-two) at a time, each in the
// instructions its loop may use: a table of sixteen rows in a register (in both halves
// of the wider one, as its look-up works within each half), and the groups each place's
// byte in `chunk` looks up by its two halves.
__attribute__((target("ssse3"), always_inline)) inline __m128i RowsOfSixteen(const uint8_t* rows) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows));
}

__attribute__((target("ssse3"), always_inline)) inline __m128i GroupsOfSixteen(__m128i chunk,
                                                                               __m128i low,
                                                                               __m128i high) {
    const __m128i halves = _mm_set1_epi8(0x0F);
    const __m128i lowHalf = _mm_and_si128(chunk, halves);
    const __m128i highHalf = _mm_and_si128(_mm_srli_epi16(chunk, 4), halves);
    return _mm_and_si128(_mm_shuffle_epi8(low, lowHalf), _mm_shuffle_epi8(high, highHalf));
}

// The places where a group is left, or a stop byte stands.
__attribute__((target("ssse3"), always_inline)) inline unsigned PassingOfSixteen(
    __m128i groups, unsigned stopping) {
    return (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(groups, _mm_setzero_si128()))) ^
            0xFFFFU) |
           stopping;
}

__attribute__((target("avx2"), always_inline)) inline __m256i RowsOfThirtyTwo(const uint8_t* rows) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows)));
}

__attribute__((target("avx2"), always_inline)) inline __m256i GroupsOfThirtyTwo(__m256i chunk,
                                                                                __m256i low,
                                                                                __m256i high) {
    const __m256i halves = _mm256_set1_epi8(0x0F);
    const __m256i lowHalf = _mm256_and_si256(chunk, halves);
    const __m256i highHalf = _mm256_and_si256(_mm256_srli_epi16(chunk, 4), halves);
    return _mm256_and_si256(_mm256_shuffle_epi8(low, lowHalf), _mm256_shuffle_epi8(high, highHalf));
}

__attribute__((target("avx2"), always_inline)) inline uint32_t PassingOfThirtyTwo(
    __m256i groups, uint32_t stopping) {
    return ~static_cast<uint32_t>(
               _mm256_movemask_epi8(_mm256_cmpeq_epi8(groups, _mm256_setzero_si256()))) |
           stopping;
}

}  // namespace

// Both take the places of a run of sixteen (or thirty-two) at once: each of the first
// SievedBytes bytes of every place looks up its groups by its two halves, and a place
// passes where a group is left, or where a stop byte stands.
__attribute__((target("ssse3"))) size_t CaselessSearch::FindSixteenAtATime(std::string_view bytes,
                                                                           size_t& at) const {
    __m128i low[SievedBytes];   // NOLINT: vector registers, which std::array does not keep
    __m128i high[SievedBytes];  // NOLINT
    for (size_t j = 0; j < SievedBytes; ++j) {
        low[j] = RowsOfSixteen(low_[j].data());
        high[j] = RowsOfSixteen(high_[j].data());
    }
    __m128i checkedLow[CheckedBytes];   // NOLINT
    __m128i checkedHigh[CheckedBytes];  // NOLINT
    for (size_t j = 0; j < CheckedBytes; ++j) {
        checkedLow[j] = RowsOfSixteen(checkedLow_[j].data());
        checkedHigh[j] = RowsOfSixteen(checkedHigh_[j].data());
    }
    // Every stop is compared, a missing one as a repeat of the first, or of none.
    __m128i stops[MostStops];  // NOLINT
    for (size_t k = 0; k < MostStops; ++k)
        stops[k] = _mm_set1_epi8(stops_.empty() ? '\0' : stops_[k < stops_.size() ? k : 0]);
    const __m128i anyStops = _mm_set1_epi8(stops_.empty() ? 0 : -1);
    const __m128i zero = _mm_setzero_si128();
    const char* data = bytes.data();
    alignas(16) std::array<uint8_t, 16> lanes{};
    for (; at + 16 + Reach <= bytes.size(); at += 16) {
        __m128i groups = _mm_set1_epi8(static_cast<char>(AllGroups));
        __m128i stopped = zero;
        for (size_t j = 0; j < SievedBytes; ++j) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + Sieved[j]));
            if (j == 0)
                for (size_t k = 0; k < MostStops; ++k)
                    stopped = _mm_or_si128(stopped, _mm_cmpeq_epi8(chunk, stops[k]));
            groups = _mm_and_si128(groups, GroupsOfSixteen(chunk, low[j], high[j]));
        }
        const auto stopping =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(stopped, anyStops)));
        unsigned passing = PassingOfSixteen(groups, stopping);
        if (passing == 0)
            continue;
        for (size_t j = 0; j < CheckedBytes; ++j) {
            const __m128i chunk =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + Checked[j]));
            groups = _mm_and_si128(groups, GroupsOfSixteen(chunk, checkedLow[j], checkedHigh[j]));
        }
        passing = PassingOfSixteen(groups, stopping);
        if (passing == 0)
            continue;
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes.data()), groups);
        if (const size_t found = FirstOfLanes(bytes, at, passing, stopping, lanes.data());
            found != NoPlace)
            return found;
    }
    return bytes.size();
}

__attribute__((target("avx2"))) size_t CaselessSearch::FindThirtyTwoAtATime(std::string_view bytes,
                                                                            size_t& at) const {
    __m256i low[SievedBytes];   // NOLINT: vector registers, which std::array does not keep
    __m256i high[SievedBytes];  // NOLINT
    for (size_t j = 0; j < SievedBytes; ++j) {
        low[j] = RowsOfThirtyTwo(low_[j].data());
        high[j] = RowsOfThirtyTwo(high_[j].data());
    }
    __m256i checkedLow[CheckedBytes];   // NOLINT
    __m256i checkedHigh[CheckedBytes];  // NOLINT
    for (size_t j = 0; j < CheckedBytes; ++j) {
        checkedLow[j] = RowsOfThirtyTwo(checkedLow_[j].data());
        checkedHigh[j] = RowsOfThirtyTwo(checkedHigh_[j].data());
    }
    // Every stop is compared, a missing one as a repeat of the first, or of none.
    __m256i stops[MostStops];  // NOLINT
    for (size_t k = 0; k < MostStops; ++k)
        stops[k] = _mm256_set1_epi8(stops_.empty() ? '\0' : stops_[k < stops_.size() ? k : 0]);
    const __m256i anyStops = _mm256_set1_epi8(stops_.empty() ? 0 : -1);
    const __m256i zero = _mm256_setzero_si256();
    const char* data = bytes.data();
    alignas(32) std::array<uint8_t, 32> lanes{};
    for (; at + 32 + Reach <= bytes.size(); at += 32) {
        __m256i groups = _mm256_set1_epi8(static_cast<char>(AllGroups));
        __m256i stopped = zero;
        for (size_t j = 0; j < SievedBytes; ++j) {
            const __m256i chunk =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at + Sieved[j]));
            if (j == 0)
                for (size_t k = 0; k < MostStops; ++k)
                    stopped = _mm256_or_si256(stopped, _mm256_cmpeq_epi8(chunk, stops[k]));
            groups = _mm256_and_si256(groups, GroupsOfThirtyTwo(chunk, low[j], high[j]));
        }
        const auto stopping =
            static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(stopped, anyStops)));
        uint32_t passing = PassingOfThirtyTwo(groups, stopping);
        if (passing == 0)
            continue;
        for (size_t j = 0; j < CheckedBytes; ++j) {
            const __m256i chunk =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at + Checked[j]));
            groups =
                _mm256_and_si256(groups, GroupsOfThirtyTwo(chunk, checkedLow[j], checkedHigh[j]));
        }
        passing = PassingOfThirtyTwo(groups, stopping);
        if (passing == 0)
            continue;
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes.data()), groups);
        if (const size_t found = FirstOfLanes(bytes, at, passing, stopping, lanes.data());
            found != NoPlace)
            return found;
    }
    return bytes.size();
}
#endif

size_t CaselessSearch::FindFirst(std::string_view bytes) const {
    if (anyEmpty_)
        return 0;
    if (texts_.empty() && stops_.empty())
        return bytes.size();
    size_t at = 0;
    size_t found = bytes.size();
#if defined(__x86_64__) || defined(__i386__)
    if (HasWideByteShuffle())
        found = FindThirtyTwoAtATime(bytes, at);
    if (found == bytes.size() && HasByteShuffle())
        found = FindSixteenAtATime(bytes, at);
#endif
    if (found == bytes.size())
        found = FindFrom(bytes, at);
    return found == bytes.size() ? found : EarliestAround(bytes, found);
}

}  // namespace velmo
