#include "elements/omm_kvn_reader.h"

#include <cstdint>
#include <optional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "elements/omm_element_set.h"
#include "platform/byte_scan.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

constexpr std::string_view VersionKey = "CCSDS_OMM_VERS";
// A longer line keeps its first this many bytes, room for a key, its blanks and a
// value of OmmLongestField characters; the rest is skipped.
constexpr size_t LongestLine = 2 * OmmLongestField;

// "15.5 [rev/day]" gives "15.5".
std::string_view WithoutUnit(std::string_view value) {
    if (value.ends_with(']')) {
        size_t open = value.rfind('[');
        if (open != std::string_view::npos)
            value = Trim(value.substr(0, open), SpacesAndTabs);
    }
    return value;
}

// Where the run of blanks from `at` ends. Space-Track pads its keys to one column, so
// the runs are long.
size_t BlanksEnd(std::string_view text, size_t at) {
    return FindFirstNotOf<' ', '\t'>(text, at);
}

// Where the key from `at` ends: at a blank or "=".
size_t KeyEnd(std::string_view text, size_t at) {
    return FindFirstOf<' ', '\t', '='>(text, at);
}

struct KeyAndValue {
    std::string_view key;
    std::string_view value;
};

// "KEY = value", blanks around both dropped; nothing for a line without "=". A key
// with blanks inside names no field and is no version line, so such a line is
// nothing either: the key is taken up to a blank or "=", and only blanks may
// follow it.
std::optional<KeyAndValue> KeyAndValueOf(std::string_view text) {
    size_t keyStart = BlanksEnd(text, 0);
    size_t keyEnd = KeyEnd(text, keyStart);
    size_t equals = BlanksEnd(text, keyEnd);
    if (equals == text.size() || text[equals] != '=')
        return std::nullopt;
    // A CR before the line end is dropped with the blanks after the value.
    std::string_view value = text.substr(BlanksEnd(text, equals + 1));
    if (value.ends_with('\r'))
        value.remove_suffix(1);
    return KeyAndValue{text.substr(keyStart, keyEnd - keyStart), TrimEnd(value, SpacesAndTabs)};
}

#if defined(__SSE2__)
// Bit i set where byte i of the 64 at `from` is one of `Bytes`.
template <char... Bytes>
uint64_t MatchMask64(const char* from) {
    uint64_t mask = 0;
    for (int chunk = 0; chunk < 4; ++chunk) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * chunk));
        __m128i match = _mm_setzero_si128();
        ((match = _mm_or_si128(match, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(Bytes)))), ...);
        mask |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(match)))
                << (16 * chunk);
    }
    return mask;
}
#endif

// Where the next line lies whole in the source's block within its next 64 bytes,
// as nearly every line of a KVN file does, its key and value (as KeyAndValueOf finds
// them) are found by the places of its blanks, its "=" and its LF, looked for in one
// pass over the 64 bytes; the line is taken. False, nothing taken, for another line.
bool KeyAndValueInBlock(ByteSource& source, std::optional<KeyAndValue>& line) {
#if defined(__SSE2__)
    constexpr size_t Span = 64;
    const std::string_view ahead = source.Ahead();
    if (ahead.size() < Span)
        return false;
    const char* const text = ahead.data();
    const uint64_t ends = MatchMask64<'\n'>(text);
    if (ends == 0)
        return false;
    // The line without its LF: n < 64 bytes.
    const size_t n = static_cast<size_t>(__builtin_ctzll(ends));
    const uint64_t inLine = (uint64_t{1} << n) - 1;
    const uint64_t blanks = MatchMask64<' ', '\t'>(text) & inLine;
    const uint64_t others = ~blanks & inLine;
    const uint64_t equalsSigns = MatchMask64<'='>(text) & inLine;
    // The first place from `at` (at most n) in `mask`, n where there is none.
    auto first = [n](uint64_t mask, size_t at) {
        mask &= at < Span ? ~uint64_t{0} << at : 0;
        return mask == 0 ? n : static_cast<size_t>(__builtin_ctzll(mask));
    };
    source.Take(n + 1);
    const size_t keyStart = first(others, 0);
    const size_t keyEnd = first(blanks | equalsSigns, keyStart);
    const size_t equals = first(others, keyEnd);
    if (equals == n || text[equals] != '=') {
        line.reset();
        return true;
    }
    const size_t valueStart = first(others, equals + 1);
    std::string_view value(text + valueStart, n - valueStart);
    if (value.ends_with('\r'))
        value.remove_suffix(1);
    line = KeyAndValue{std::string_view(text + keyStart, keyEnd - keyStart),
                       TrimEnd(value, SpacesAndTabs)};
    return true;
#else
    (void)source;
    (void)line;
    return false;
#endif
}

// The next line's key and value, nothing for a line without them; false at the end
// of the file.
bool NextKeyAndValue(ByteSource& source, std::string& spill, std::optional<KeyAndValue>& line) {
    if (KeyAndValueInBlock(source, line))
        return true;
    std::string_view text;
    if (!source.ReadRawLineView(text, spill, LongestLine))
        return false;
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    else if (text.size() == LongestLine)
        source.SkipRestOfLine();
    line = KeyAndValueOf(text);
    return true;
}

}  // namespace

OmmKvnReader::OmmKvnReader(ReadBytes read) : source_(std::move(read)) {}

OmmKvnReader::OmmKvnReader(ReadBlock next) : source_(std::move(next)) {}

bool OmmKvnReader::NextRecord(OmmFieldTexts& texts) {
    if (!started_) {
        started_ = true;
        source_.SkipByteOrderMark();
    }
    // The record read is given where it stands, and the other one is read next.
    auto give = [&] {
        texts = TextsOf(records_[reading_]);
        reading_ ^= 1;
        records_[reading_].Clear();
    };
    std::optional<KeyAndValue> line;
    while (NextKeyAndValue(source_, line_, line)) {
        if (!line)
            continue;
        std::optional<OmmField> field = OmmFieldOfName(line->key);
        bool startsRecord = field == OmmField::ObjectName || line->key == VersionKey;
        bool ended = startsRecord && !records_[reading_].Empty();
        if (ended)
            give();
        if (field) {
            std::string_view value = line->value;
            if (field != OmmField::ObjectName)
                value = WithoutUnit(value);
            records_[reading_][*field].assign(value.substr(0, OmmLongestField));
        }
        if (ended)
            return true;
    }
    if (records_[reading_].Empty())
        return false;
    give();
    return true;
}

}  // namespace velmo
