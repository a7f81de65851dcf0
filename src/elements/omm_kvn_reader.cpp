#include "elements/omm_kvn_reader.h"

#include <optional>
#include <utility>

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

}  // namespace

OmmKvnReader::OmmKvnReader(ReadBytes read) : source_(std::move(read)) {}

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
    std::string_view text;
    while (source_.ReadRawLineView(text, line_, LongestLine)) {
        if (text.ends_with('\n'))
            text.remove_suffix(1);
        else if (text.size() == LongestLine)
            source_.SkipRestOfLine();
        std::optional<KeyAndValue> line = KeyAndValueOf(text);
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
