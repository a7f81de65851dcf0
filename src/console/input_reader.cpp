#include "console/input_reader.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/number_rule.h"
#include "platform/end_check.h"
#include "platform/failure.h"
#include "platform/file_access.h"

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
std::string CutUnquoted(std::string field) {
    size_t start = field.find_first_not_of(" \t\n");
    if (start == std::string::npos)
        return {};
    if (field[start] == '"') {
        size_t close = field.find('"', start + 1);
        return field.substr(start + 1, close == std::string::npos ? close : close - start - 1);
    }
    size_t last = field.find_last_not_of(' ');
    field.resize(last + 1);
    field.erase(0, start);
    return field;
}

}  // namespace

InputReader::InputReader(FileHandle file) : file_(std::move(file)), buffer_(BlockSize) {}

bool InputReader::Refill() {
    if (atEndOfFile_)
        return false;
    // Reading a block is where a long read spends its time: the one place to notice
    // that the program is asked to end.
    CheckEndRequested();
    size_t count = ReadSome(file_, reinterpret_cast<char*>(buffer_.data()), buffer_.size());
    position_ = 0;
    filled_ = count;
    atEndOfFile_ = count == 0;
    return count > 0;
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
            field.append(reinterpret_cast<const char*>(buffer_.data()) + position_, taken);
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
        throw Failure(FailureText::InputPastEnd);
    SkipSpaces();
    if (AtEndOfData())
        throw Failure(FailureText::InputPastEnd);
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
    StartField();
    std::string field;
    if (Peek() == '"') {
        Advance();
        Collect(field, QuotedTextStops);
        if (Peek() == '"')
            Advance();
        SkipSpaces();
        TakeFieldEnd();
        return field;
    }
    Collect(field, UnquotedTextStops);
    TakeFieldEnd();
    return CutUnquoted(std::move(field));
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
        throw Failure(FailureText::InputPastEnd);
    std::string line;
    Collect(line, LineStops);
    TakeLineEnd();
    return line;
}

}  // namespace velmo
