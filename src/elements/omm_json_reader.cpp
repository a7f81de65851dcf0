#include "elements/omm_json_reader.h"

#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/reserved_memory.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

namespace ondemand = simdjson::ondemand;

// Room for a file whose size is not known beforehand where no address space can be
// set aside for the largest file; it doubles as needed.
constexpr size_t FirstRoom = 1024 * 1024;
// Nesting deeper than this inside a record is a fault, as the parser has it.
constexpr int DeepestNesting = 1024;
// An end request is looked for once this many values have been walked.
constexpr unsigned ValuesBetweenEndChecks = 64;
// Marks a value that is neither a number nor a string, so the record is skipped.
constexpr std::string_view NoNumber = "?";

[[noreturn]] void Fail(simdjson::error_code error) {
    throw Failure::Worded(FailureKind::BadBulletin,
                          std::string("JSON: ") + simdjson::error_message(error));
}

bool IsBlank(char c) {
    return IsOneOf(c, BlanksAndLineEnds);
}

// Whether the text is a JSON number: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
// It is only looked at, never converted, so no value is out of range here.
bool IsNumberToken(std::string_view text) {
    size_t at = 0;
    auto digits = [&] {
        size_t start = at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
        return at > start;
    };
    if (at < text.size() && text[at] == '-')
        ++at;
    if (at < text.size() && text[at] == '0')
        ++at;
    else if (!digits())
        return false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!digits())
            return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (!digits())
            return false;
    }
    return at == text.size();
}

// A number, true, false or null, as written.
void CheckScalarToken(std::string_view token) {
    if (token == "true" || token == "false" || token == "null")
        return;
    if (!IsNumberToken(token))
        Fail(token.empty() || token.front() == '-' || IsDigit(token.front())
                 ? simdjson::NUMBER_ERROR
                 : simdjson::TAPE_ERROR);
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

// The text of a string that holds no backslash, seen as written from the byte after
// its opening quote, so the parser need not copy it out; nothing for one with an
// escape. The parser has found the string's closing quote.
std::optional<std::string_view> PlainStringAt(const char* text) {
    for (size_t i = 0;; ++i) {
        if (text[i] == '"')
            return std::string_view(text, i);
        if (text[i] == '\\')
            return std::nullopt;
    }
}

std::string_view KeyOf(simdjson::simdjson_result<ondemand::field>& member) {
    ondemand::raw_json_string raw = member.key();
    if (std::optional<std::string_view> plain = PlainStringAt(raw.raw()))
        return *plain;
    return member.unescaped_key();
}

// The text of a string value.
std::string_view StringOf(ondemand::value& value) {
    if (std::optional<std::string_view> plain = PlainStringAt(value.raw_json_token().data() + 1))
        return *plain;
    return value.get_string();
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
    ondemand::parser parser;
    ondemand::document document;

    [[noreturn]] void FailTooLarge() const {
        throw Failure::Worded(FailureKind::BadBulletin,
                              "JSON: file larger than " + SizeText(largest));
    }

    void MakeRoom(size_t wanted) {
        std::unique_ptr<char[]> larger(new char[wanted + simdjson::SIMDJSON_PADDING]);
        if (length > 0)
            std::memcpy(larger.get(), bytes, length);
        owned = std::move(larger);
        bytes = owned.get();
        room = wanted;
    }

    // Room for the largest file, of which only what is read is taken (a pipe).
    bool ReserveRoom() {
        reserved = ReservedMemory(static_cast<size_t>(largest) + 1 + simdjson::SIMDJSON_PADDING);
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
        std::memset(bytes + length, 0, simdjson::SIMDJSON_PADDING);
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
                Fail(simdjson::TAPE_ERROR);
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

    // A value no set uses, checked for well-formedness without being converted.
    void CheckValue(ondemand::value value, int depth) {
        Walked();
        if (depth > DeepestNesting)
            Fail(simdjson::DEPTH_ERROR);
        switch (value.type()) {
            case ondemand::json_type::object: {
                ondemand::object object = value.get_object();
                for (auto member : object) {
                    KeyOf(member);
                    CheckValue(member.value(), depth + 1);
                }
                break;
            }
            case ondemand::json_type::array: {
                ondemand::array array = value.get_array();
                for (auto element : array)
                    CheckValue(element.value(), depth + 1);
                break;
            }
            case ondemand::json_type::string:
                StringOf(value);
                break;
            default:
                CheckScalarToken(TrimEnd(value.raw_json_token(), BlanksAndLineEnds));
                break;
        }
    }

    // The record's texts are seen where they stand: numbers and strings without an
    // escape in the held file, other strings in the parser's buffer, both kept until
    // the next record is parsed.
    void ReadObject(ondemand::object object, OmmFieldTexts& texts) {
        for (auto member : object) {
            Walked();
            std::optional<OmmField> field = OmmFieldOfName(KeyOf(member));
            ondemand::value value = member.value();
            if (!field) {
                CheckValue(value, 1);
                continue;
            }
            std::string_view& text = texts[static_cast<size_t>(*field)];
            switch (value.type()) {
                case ondemand::json_type::string:
                    text = StringOf(value).substr(0, OmmLongestField);
                    break;
                case ondemand::json_type::number: {
                    // The number's text as written: the set's columns are made from
                    // its digits, and a value out of any range passes the record over.
                    std::string_view token = TrimEnd(value.raw_json_token(), BlanksAndLineEnds);
                    if (!IsNumberToken(token))
                        Fail(simdjson::NUMBER_ERROR);
                    text = token.substr(0, OmmLongestField);
                    break;
                }
                case ondemand::json_type::null:
                    CheckValue(value, 1);
                    text = {};
                    break;
                default:
                    CheckValue(value, 1);
                    text = NoNumber;
                    break;
            }
        }
    }

    // Parses the value at [start, end) on its own, the file's bytes after it as the
    // parser's padding: a record at a time, so no pass over the whole file stands
    // between two looks for an end request. Whether it was a record.
    bool ReadElement(size_t start, size_t end, OmmFieldTexts& texts) {
        if (end == start)
            Fail(simdjson::TAPE_ERROR);
        const char first = bytes[start];
        if (first != '{' && first != '[' && first != '"') {
            CheckScalarToken(Text().substr(start, end - start));
            return false;
        }
        simdjson::padded_string_view element(bytes + start, end - start,
                                             room + simdjson::SIMDJSON_PADDING - start);
        if (simdjson::error_code error = parser.iterate(element).get(document))
            Fail(error);
        if (first == '{') {
            texts = {};
            ReadObject(document.get_object(), texts);
        } else if (first == '[') {
            ondemand::array array = document.get_array();
            for (auto value : array)
                CheckValue(value.value(), 1);
        } else {
            document.get_string().value();
        }
        // The value's end was found by its brackets, so no text follows it in the view.
        return first == '{';
    }

    void Load() {
        ReadWholeFile();
        SkipBlanks();
        if (at == length)
            Fail(simdjson::EMPTY);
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
            Fail(simdjson::TAPE_ERROR);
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
                Fail(simdjson::TAPE_ERROR);
            if (bytes[at] == ']') {
                ++at;
                stage = Stage::Tail;
                break;
            }
            if (!firstElement) {
                if (bytes[at] != ',')
                    Fail(simdjson::TAPE_ERROR);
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
    try {
        return state_->Next(texts);
    } catch (const simdjson::simdjson_error& error) {
        Fail(error.error());
    }
}

}  // namespace velmo
