#include "elements/omm_json_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "elements/json_number.h"
#include "elements/json_walk_module.h"
#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/reserved_memory.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

// Room for a file whose size is not known beforehand where no address space can be
// set aside for the largest file; it doubles as needed.
constexpr size_t FirstRoom = 1024 * 1024;
// An end request is looked for once this many values have been walked.
constexpr unsigned ValuesBetweenEndChecks = 64;
// Marks a value that is neither a number nor a string, so the record is skipped.
constexpr std::string_view NoNumber = "?";

[[noreturn]] void FailWith(const char* why) {
    throw Failure::Worded(FailureKind::BadBulletin, std::string("JSON: ") + why);
}

[[noreturn]] void Fail(VelmoJsonFaultKind kind) {
    FailWith(JsonWalk().faultText(kind));
}

bool IsBlank(char c) {
    return IsOneOf(c, BlanksAndLineEnds);
}

// A number, true, false or null, as written.
void CheckScalarToken(std::string_view token) {
    if (token == "true" || token == "false" || token == "null")
        return;
    if (!IsJsonNumber(token))
        Fail(token.empty() || token.front() == '-' || IsDigit(token.front()) ? VelmoJsonNumberFault
                                                                             : VelmoJsonTapeFault);
}

// Where a value's brackets stand while its end is looked for: only quotes,
// backslashes and brackets count, inside strings or out, and the value ends where
// its depth of brackets falls back to 0 or, for a string, at its closing quote.
struct ValueScan {
    uint64_t depth = 0;
    bool inString = false;
    size_t at = 0;  // the next byte to look at

    // Looks at the bytes from `at` up to `stop` (the byte after a backslash in a
    // string is passed over, which may take `at` one past `stop`); where the value
    // ends, the position after it.
    std::optional<size_t> Scan(const char* text, size_t stop) {
        for (; at < stop; ++at) {
            const char c = text[at];
            if (inString) {
                if (c == '\\') {
                    ++at;
                } else if (c == '"') {
                    inString = false;
                    if (depth == 0)
                        return at + 1;
                }
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return at + 1;
            }
        }
        return std::nullopt;
    }
};

#if defined(__SSE2__)
// The bytes of a block of 64 equal to any of `chars`, a bit a byte.
template <char... Chars>
uint64_t BlockMask(const char* text) {
    uint64_t mask = 0;
    for (int part = 0; part < 4; ++part) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 16 * part));
        __m128i found = _mm_setzero_si128();
        ((found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(Chars)))), ...);
        mask |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(found)))
                << (16 * part);
    }
    return mask;
}

// Bit k set where an odd number of the bits up to k are set.
uint64_t PrefixXor(uint64_t bits) {
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}
#endif

// The end of an array or object from `scan.at`, 64 bytes a step: the bytes inside
// strings are told from the quotes' bits, and the brackets outside them are walked
// one by one. A block holding a
// backslash is looked at byte by byte. The parser's padding after the file's last
// byte makes every load whole.
std::optional<size_t> BracketedValueEnd(const char* text, size_t end, ValueScan& scan) {
#if defined(__SSE2__)
    constexpr size_t Block = 64;
    while (scan.at < end) {
        const size_t count = std::min(Block, end - scan.at);
        const uint64_t inBlock = count == Block ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
        const char* block = text + scan.at;
        if ((BlockMask<'\\'>(block) & inBlock) != 0) {
            if (std::optional<size_t> found = scan.Scan(text, scan.at + count))
                return found;
            continue;
        }
        const uint64_t quotes = BlockMask<'"'>(block) & inBlock;
        // Set for the bytes whose string state differs from the block's start.
        const uint64_t flipped = PrefixXor(quotes);
        const uint64_t outside = scan.inString ? flipped : ~flipped;
        const uint64_t opens = BlockMask<'{', '['>(block) & inBlock & outside;
        const uint64_t closes = BlockMask<'}', ']'>(block) & inBlock & outside;
        // Brackets stand only around records and their few nested values.
        for (uint64_t brackets = opens | closes; brackets != 0; brackets &= brackets - 1) {
            const uint64_t bit = brackets & (~brackets + 1);
            if ((opens & bit) != 0) {
                ++scan.depth;
            } else if (--scan.depth == 0) {
                return scan.at + static_cast<size_t>(__builtin_ctzll(bit)) + 1;
            }
        }
        // The last byte's string state is the block's end state.
        scan.inString ^= (flipped >> 63) != 0;
        scan.at += count;
    }
    return std::nullopt;
#else
    return scan.Scan(text, end);
#endif
}

// A field's text as the walk saw it: a string's or number's text, nothing for null,
// and for any other value a text that is no number, so the record is skipped.
std::string_view TextOf(const VelmoJsonText& seen) {
    switch (seen.form) {
        case VelmoJsonString:
        case VelmoJsonNumber:
            return std::string_view(seen.data, seen.size).substr(0, OmmLongestField);
        case VelmoJsonOther:
            return NoNumber;
        default:
            return {};
    }
}

// "2 GiB", "1 MiB" or "1000 bytes".
std::string SizeText(uint64_t bytes) {
    constexpr uint64_t MiB = uint64_t{1} << 20;
    constexpr uint64_t GiB = uint64_t{1} << 30;
    if (bytes >= GiB && bytes % GiB == 0)
        return std::to_string(bytes / GiB) + " GiB";
    if (bytes >= MiB && bytes % MiB == 0)
        return std::to_string(bytes / MiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

struct OmmJsonReader::State {
    enum class Stage { Unread, Array, Single, Tail, Done };

    ReadBytes read;
    std::optional<uint64_t> size;
    uint64_t largest;
    EndCheck* ends = nullptr;
    Stage stage = Stage::Unread;
    char* bytes = nullptr;          // the file, then padding for the parser
    std::unique_ptr<char[]> owned;  // where bytes are, or
    ReservedMemory reserved;        // where they are for a file of unknown size
    size_t length = 0;
    size_t room = 0;  // bytes the file may take before it is moved to more room
    size_t at = 0;    // where the file's top level is read on
    bool firstElement = true;
    unsigned valuesWalked = 0;
    const JsonWalkModule* module = nullptr;
    VelmoJsonWalker* walker = nullptr;
    std::exception_ptr ended;  // what the end check threw inside the walk

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
        if (walker != nullptr)
            module->close(walker);
    }

    [[noreturn]] void FailTooLarge() const {
        throw Failure::Worded(FailureKind::BadBulletin,
                              "JSON: file larger than " + SizeText(largest));
    }

    void MakeRoom(size_t wanted) {
        std::unique_ptr<char[]> larger(new char[wanted + VELMO_JSON_PADDING]);
        if (length > 0)
            std::memcpy(larger.get(), bytes, length);
        owned = std::move(larger);
        bytes = owned.get();
        room = wanted;
    }

    // Room for the largest file, of which only what is read is taken (a pipe).
    bool ReserveRoom() {
        reserved = ReservedMemory(static_cast<size_t>(largest) + 1 + VELMO_JSON_PADDING);
        if (reserved.Empty())
            return false;
        bytes = reserved.Data();
        room = static_cast<size_t>(largest) + 1;
        return true;
    }

    // The whole file, held once and never moved: in room of the size it was said to
    // have, else in address space set aside for the largest file (or, where there is
    // none to be had, in room that doubles); more than `largest` bytes are refused.
    void ReadWholeFile() {
        if (size && *size > largest)
            FailTooLarge();
        // One byte more than the size, so that the end is seen without moving.
        if (size)
            MakeRoom(static_cast<size_t>(*size) + 1);
        else if (!ReserveRoom())
            MakeRoom(FirstRoom);
        for (;;) {
            if (length == room) {
                if (length > largest)
                    FailTooLarge();
                MakeRoom(static_cast<size_t>(std::min<uint64_t>(2 * uint64_t{room}, largest + 1)));
            }
            size_t got = read(bytes + length, room - length);
            if (got == 0)
                break;
            length += got;
        }
        if (length > largest)
            FailTooLarge();
        std::memset(bytes + length, 0, VELMO_JSON_PADDING);
        if (length >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0)
            at = 3;
    }

    std::string_view Text() const { return {bytes, length}; }

    void SkipBlanks() {
        while (at < length && IsBlank(bytes[at]))
            ++at;
    }

    // The end of the value that starts at `start`: past its closing bracket or
    // quote, or past the characters of a number, true, false or null. Only brackets
    // and quotes are counted here; the parser then reads the value itself.
    size_t ValueEnd(size_t start) const {
        std::string_view text = Text();
        if (start >= text.size())
            return start;
        char first = text[start];
        if (first == '"' || first == '{' || first == '[') {
            ValueScan scan;
            scan.at = start;
            std::optional<size_t> found;
            if (first == '"') {
                scan.inString = true;
                ++scan.at;
                found = scan.Scan(text.data(), text.size());
            } else {
                found = BracketedValueEnd(text.data(), text.size(), scan);
            }
            if (!found)
                Fail(VelmoJsonTapeFault);
            return *found;
        }
        size_t end = start;
        while (end < text.size() && !IsBlank(text[end]) && text[end] != ',' && text[end] != ']' &&
               text[end] != '}')
            ++end;
        return end;
    }

    void Walked() {
        if (++valuesWalked % ValuesBetweenEndChecks == 0 && ends != nullptr)
            ends->Check();
    }

    static int Slot(void*, const char* key, size_t size) {
        std::optional<OmmField> field = OmmFieldOfName(std::string_view(key, size));
        return field ? static_cast<int>(*field) : -1;
    }

    // The end check throws; the walk in the module is told to stop instead, and what
    // was thrown is thrown again here.
    static int CheckInModule(void* context) {
        State& state = *static_cast<State*>(context);
        try {
            if (state.ends != nullptr)
                state.ends->Check();
            return 0;
        } catch (...) {
            state.ended = std::current_exception();
            return 1;
        }
    }

    // Parses the value at [start, end) on its own, the file's bytes after it as the
    // parser's padding: a record at a time, so no pass over the whole file stands
    // between two looks for an end request. Whether it was a record.
    bool ReadElement(size_t start, size_t end, OmmFieldTexts& texts) {
        if (end == start)
            Fail(VelmoJsonTapeFault);
        const char first = bytes[start];
        if (first != '{' && first != '[' && first != '"') {
            CheckScalarToken(Text().substr(start, end - start));
            return false;
        }
        std::array<VelmoJsonText, OmmFieldCount> seen{};
        const VelmoJsonCalls calls{.context = this,
                                   .slot = Slot,
                                   .walked = CheckInModule,
                                   .between = ValuesBetweenEndChecks,
                                   .texts = seen.data(),
                                   .slots = seen.size()};
        const char* fault = nullptr;
        switch (module->walk(walker, bytes + start, end - start, room + VELMO_JSON_PADDING - start,
                             &calls, &fault)) {
            case VelmoJsonDone:
                break;
            case VelmoJsonStopped:
                std::rethrow_exception(ended);
            case VelmoJsonNoMemory:
                throw std::bad_alloc();
            default:
                FailWith(fault);
        }
        if (first == '{') {
            for (size_t field = 0; field < seen.size(); ++field)
                texts[field] = TextOf(seen[field]);
        }
        // The value's end was found by its brackets, so no text follows it in the view.
        return first == '{';
    }

    void Load() {
        module = &JsonWalk();
        walker = module->open();
        if (walker == nullptr)
            throw std::bad_alloc();
        ReadWholeFile();
        SkipBlanks();
        if (at == length)
            Fail(VelmoJsonEmptyFault);
        if (bytes[at] == '[') {
            ++at;
            stage = Stage::Array;
        } else {
            stage = Stage::Single;
        }
    }

    // Only blanks may follow the top value.
    void CheckTail() {
        SkipBlanks();
        if (at != length)
            Fail(VelmoJsonTapeFault);
        stage = Stage::Done;
    }

    bool Next(OmmFieldTexts& texts) {
        if (stage == Stage::Unread)
            Load();
        if (stage == Stage::Single) {
            size_t start = at;
            at = ValueEnd(start);
            stage = Stage::Tail;
            if (ReadElement(start, at, texts))
                return true;
        }
        while (stage == Stage::Array) {
            Walked();
            SkipBlanks();
            if (at == length)
                Fail(VelmoJsonTapeFault);
            if (bytes[at] == ']') {
                ++at;
                stage = Stage::Tail;
                break;
            }
            if (!firstElement) {
                if (bytes[at] != ',')
                    Fail(VelmoJsonTapeFault);
                ++at;
                SkipBlanks();
            }
            firstElement = false;
            size_t start = at;
            at = ValueEnd(start);
            if (ReadElement(start, at, texts))
                return true;
        }
        if (stage == Stage::Tail)
            CheckTail();
        return false;
    }
};

OmmJsonReader::OmmJsonReader(ReadBytes read, std::optional<uint64_t> size, uint64_t largest,
                             EndCheck* ends)
    : state_(std::make_unique<State>()) {
    state_->read = std::move(read);
    state_->size = size;
    state_->largest = largest;
    state_->ends = ends;
}

OmmJsonReader::~OmmJsonReader() = default;

bool OmmJsonReader::NextRecord(OmmFieldTexts& texts) {
    return state_->Next(texts);
}

}  // namespace velmo
