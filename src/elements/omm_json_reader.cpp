#include "elements/omm_json_reader.h"

#include <simdjson.h>

#include <algorithm>
#include <cstring>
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

// The first quote, backslash or bracket at or after `at`, or `end`. Sixteen bytes
// at a time where the processor can; the parser's padding after the file's last
// byte makes every load whole.
size_t NextBracketOrQuote(const char* text, size_t at, size_t end) {
#if defined(__SSE2__)
    auto is = [](__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
    for (; at < end; at += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        __m128i found = _mm_or_si128(_mm_or_si128(_mm_or_si128(is(bytes, '"'), is(bytes, '\\')),
                                                  _mm_or_si128(is(bytes, '{'), is(bytes, '}'))),
                                     _mm_or_si128(is(bytes, '['), is(bytes, ']')));
        if (int mask = _mm_movemask_epi8(found); mask != 0)
            return std::min(end,
                            at + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))));
    }
    return end;
#else
    while (at < end && text[at] != '"' && text[at] != '\\' && text[at] != '{' && text[at] != '}' &&
           text[at] != '[' && text[at] != ']')
        ++at;
    return at;
#endif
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
            uint64_t depth = 0;
            bool inString = false;
            const size_t end = text.size();
            for (size_t i = start; i < end; ++i) {
                // Only quotes, backslashes and brackets count, inside strings or out.
                i = NextBracketOrQuote(text.data(), i, end);
                if (i == end)
                    break;
                char c = text[i];
                if (inString) {
                    if (c == '\\')
                        ++i;
                    else if (c == '"')
                        inString = false;
                    else
                        continue;
                    if (depth == 0 && !inString)
                        return i + 1;
                    continue;
                }
                if (c == '"')
                    inString = true;
                else if (c == '{' || c == '[')
                    ++depth;
                else if ((c == '}' || c == ']') && --depth == 0)
                    return i + 1;
            }
            Fail(simdjson::TAPE_ERROR);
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
                    member.unescaped_key().value();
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
                value.get_string().value();
                break;
            default:
                CheckScalarToken(TrimEnd(value.raw_json_token(), BlanksAndLineEnds));
                break;
        }
    }

    void ReadObject(ondemand::object object, OmmRecord& record) {
        for (auto member : object) {
            Walked();
            std::optional<OmmField> field = OmmFieldOfName(member.unescaped_key());
            ondemand::value value = member.value();
            if (!field) {
                CheckValue(value, 1);
                continue;
            }
            std::string& text = record[*field];
            switch (value.type()) {
                case ondemand::json_type::string:
                    text.assign(std::string_view(value.get_string()).substr(0, OmmLongestField));
                    break;
                case ondemand::json_type::number: {
                    // The number's text as written: the set's columns are made from
                    // its digits, and a value out of any range passes the record over.
                    std::string_view token = TrimEnd(value.raw_json_token(), BlanksAndLineEnds);
                    CheckScalarToken(token);
                    text.assign(token.substr(0, OmmLongestField));
                    break;
                }
                case ondemand::json_type::null:
                    CheckValue(value, 1);
                    text.clear();
                    break;
                default:
                    CheckValue(value, 1);
                    text.assign(NoNumber);
                    break;
            }
        }
    }

    // Parses the value at [start, end) on its own, the file's bytes after it as the
    // parser's padding: a record at a time, so no pass over the whole file stands
    // between two looks for an end request. Whether it was a record.
    bool ReadElement(size_t start, size_t end, OmmRecord& record) {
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
            record.Clear();
            ReadObject(document.get_object(), record);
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

    bool Next(OmmRecord& record) {
        if (stage == Stage::Unread)
            Load();
        if (stage == Stage::Single) {
            size_t start = at;
            at = ValueEnd(start);
            stage = Stage::Tail;
            if (ReadElement(start, at, record))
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
            if (ReadElement(start, at, record))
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

bool OmmJsonReader::NextRecord(OmmRecord& record) {
    try {
        return state_->Next(record);
    } catch (const simdjson::simdjson_error& error) {
        Fail(error.error());
    }
}

}  // namespace velmo
