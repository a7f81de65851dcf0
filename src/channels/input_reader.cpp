#include "channels/input_reader.h"

#include <algorithm>
#include <array>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/file_access.h"
#include "platform/text_rules.h"
#include "screen/number_rule.h"

namespace velmo {

namespace {

// Files are read a block at a time, so a bulletin of tens of megabytes never sits
// in memory whole.
constexpr size_t BlockSize = 64 * 1024;
// The longest text the original program could hold; the rest of a longer field's
// line is skipped, so a file of one endless line keeps memory flat.
constexpr size_t LongestField = 32767;

// The characters at which collecting a field stops. Zero bytes (dropped) and
// Ctrl+Z (the end of the data) stop every kind of field.
using StopTable = std::array<bool, 256>;
constexpr StopTable StopsAt(std::string_view characters) {
    StopTable stops{};
    for (char c : characters)
        stops[static_cast<uint8_t>(c)] = true;
    stops[0] = true;
    stops[26] = true;
    return stops;
}
constexpr StopTable UnquotedTextStops = StopsAt(",\r\n");
constexpr StopTable QuotedTextStops = StopsAt("\"");
constexpr StopTable NumberStops = StopsAt(", \r\n");
constexpr StopTable LineStops = StopsAt("\r\n");
constexpr StopTable LineEndStops = StopsAt("\r\n");

// The field rule applied to the collected characters of an unquoted field: blanks
// before it go, a quote after them starts a quoted text, trailing spaces go.
std::string_view CutUnquoted(std::string_view field) {
    field = TrimStart(field, InputBlanks);
    if (field.starts_with('"')) {
        size_t close = field.find('"', 1);
        return field.substr(1, close == std::string_view::npos ? close : close - 1);
    }
    return TrimEnd(field, Spaces);
}

// The first byte from `from` that ends an unquoted text field (comma, CR, LF, zero
// byte, Ctrl+Z), or `end`. Sixteen bytes at a time where the processor can: every
// stop but the comma is a control character, so a block is passed over by two tests,
// and the control characters that stop nothing (a tab) are looked at one by one.
const uint8_t* FindUnquotedStop(const uint8_t* from, const uint8_t* end) {
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i lastControl = _mm_set1_epi8(31);
    for (; end - from >= 16; from += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes);
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(control, _mm_cmpeq_epi8(bytes, comma))));
        for (; mask != 0; mask &= mask - 1) {
            const uint8_t* candidate = from + __builtin_ctz(mask);
            if (UnquotedTextStops[*candidate])
                return candidate;
        }
    }
#endif
    while (from < end && !UnquotedTextStops[*from])
        ++from;
    return from;
}

}  // namespace

InputReader::InputReader(FileHandle file, EndCheck& ends)
    : file_(std::move(file)), ends_(&ends), buffer_(new uint8_t[BlockSize]) {}

std::optional<uint64_t> InputReader::FileSize() const {
    return RegularFileSize(file_);
}

bool InputReader::Refill() {
    if (atEndOfFile_)
        return false;
    // Reading a block is where a long read spends its time: the one place to notice
    // that the program is asked to end.
    ends_->Check();
    size_t count = ReadSome(file_, reinterpret_cast<char*>(buffer_.get()), BlockSize, *ends_);
    blockStart_ += filled_;
    position_ = 0;
    filled_ = count;
    atEndOfFile_ = count == 0;
    return count > 0;
}

// A pipe gives its bytes as they come, a few at a time; the first block is read in
// full (or to the end of the data) so that the bulletin's form is told from as many
// bytes as a file would show.
void InputReader::FillFirstBlock() {
    if (!Refill())
        return;
    while (filled_ < BlockSize) {
        ends_->Check();
        const size_t count = ReadSome(file_, reinterpret_cast<char*>(buffer_.get()) + filled_,
                                      BlockSize - filled_, *ends_);
        if (count == 0) {
            atEndOfFile_ = true;
            return;
        }
        filled_ += count;
    }
}

// Appends characters up to the next stop character, which stays unread; runs of zero
// bytes are dropped on the way. A field that reaches the longest length is cut there
// and the rest of its line skipped up to the line end.
void InputReader::Collect(std::string& field, const StopTable& stops) {
    const StopTable* active = &stops;
    for (;;) {
        if (position_ == filled_ && !Refill())
            return;
        size_t stop = position_;
        while (stop < filled_ && !(*active)[buffer_[stop]])
            ++stop;
        if (active == &stops) {
            const size_t taken = std::min(LongestField - field.size(), stop - position_);
            field.append(reinterpret_cast<const char*>(buffer_.get()) + position_, taken);
            if (taken < stop - position_) {
                // Cut: from here on only the line end is looked for.
                position_ += taken;
                active = &LineEndStops;
                continue;
            }
        }
        position_ = stop;
        if (stop == filled_)
            continue;
        if (buffer_[stop] != 0)
            return;
        while (position_ < filled_ && buffer_[position_] == 0)
            Advance();
    }
}

bool InputReader::AtEndOfData() {
    return Peek() == End;
}

void InputReader::SkipSpaces() {
    while (Peek() == ' ')
        Advance();
}

// A field starts with its leading spaces skipped; the end of the data before or
// among them is reading past the end.
void InputReader::StartField() {
    if (AtEndOfData())
        throw Failure(FailureKind::InputPastEnd);
    SkipSpaces();
    if (AtEndOfData())
        throw Failure(FailureKind::InputPastEnd);
}

void InputReader::TakeLineEnd() {
    int c = Peek();
    if (c == '\r') {
        Advance();
        if (Peek() == '\n')
            Advance();
    } else if (c == '\n') {
        Advance();
    }
}

// A comma or a line end ends the field and is taken; any other character is left
// to start the next field.
void InputReader::TakeFieldEnd() {
    if (Peek() == ',')
        Advance();
    else
        TakeLineEnd();
}

std::string InputReader::ReadTextField() {
    return std::string(ReadTextFieldView());
}

std::string_view InputReader::ReadTextFieldView() {
    StartField();
    return FieldView();
}

std::optional<std::string_view> InputReader::NextTextFieldView() {
    if (AtEndOfData())
        return std::nullopt;
    SkipSpaces();
    if (AtEndOfData())
        return std::nullopt;
    return FieldView();
}

// The field from its first character after the leading spaces.
std::string_view InputReader::FieldView() {
    field_.clear();
    if (Peek() == '"') {
        Advance();
        Collect(field_, QuotedTextStops);
        if (Peek() == '"')
            Advance();
        SkipSpaces();
        TakeFieldEnd();
        return field_;
    }
    // A field that ends inside the block, with no zero byte to drop and not past the
    // longest length, is cut where it stands; others are collected across blocks.
    const uint8_t* start = buffer_.get() + position_;
    const uint8_t* end = buffer_.get() + filled_;
    const uint8_t* stop = FindUnquotedStop(start, end);
    if (stop < end && *stop != 0 && static_cast<size_t>(stop - start) <= LongestField) {
        const std::string_view field =
            CutUnquoted(std::string_view(reinterpret_cast<const char*>(start), stop - start));
        position_ = static_cast<size_t>(stop - buffer_.get());
        // A field end of two bytes (CR LF) that the block holds whole is taken without
        // refilling it, so the field stays a view of the block; else it is kept first.
        if (stop + 1 < end) {
            TakeFieldEnd();
            return field;
        }
        field_.assign(field);
        TakeFieldEnd();
        return field_;
    }
    Collect(field_, UnquotedTextStops);
    TakeFieldEnd();
    return CutUnquoted(field_);
}

int16_t InputReader::ReadNumberField() {
    StartField();
    std::string field;
    Collect(field, NumberStops);
    SkipSpaces();
    TakeFieldEnd();
    NumberScan scan = ScanNumber(field);
    return scan.isNumber ? RoundToWholeNumber(scan.value) : 0;
}

std::string InputReader::ReadWholeLine() {
    if (AtEndOfData())
        throw Failure(FailureKind::InputPastEnd);
    std::string line;
    Collect(line, LineStops);
    TakeLineEnd();
    return line;
}

std::string_view InputReader::PeekBytes() {
    if (BytesTaken() == 0 && filled_ == 0)
        FillFirstBlock();
    else if (position_ == filled_)
        Refill();
    return {reinterpret_cast<const char*>(buffer_.get()) + position_, filled_ - position_};
}

std::optional<std::string_view> InputReader::LastFieldOfLine(std::string_view plain,
                                                             size_t lineEnd) {
    std::string_view line = plain.substr(0, lineEnd);
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    // The text after the line end before (or from where reading stands): no field of
    // it is cut at the longest length, which would pass over the rest of the line.
    // Looked for a byte at a time from the end: a set of bytes to find would be asked of
    // each byte in turn.
    size_t lineStart = line.size();
    while (lineStart > 0 && line[lineStart - 1] != '\r' && line[lineStart - 1] != '\n')
        --lineStart;
    if (line.size() - lineStart > LongestField)
        return std::nullopt;
    size_t fieldStart = line.size();
    while (fieldStart > lineStart && line[fieldStart - 1] != ',')
        --fieldStart;
    return CutUnquoted(line.substr(fieldStart));
}

void InputReader::PassOver(size_t count) {
    position_ += std::min(count, filled_ - position_);
}

size_t InputReader::ReadBytes(char* buffer, size_t capacity) {
    std::string_view waiting = PeekBytes();
    size_t count = std::min(capacity, waiting.size());
    std::copy_n(waiting.data(), count, buffer);
    position_ += count;
    return count;
}

}  // namespace velmo
