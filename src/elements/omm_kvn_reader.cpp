#include "elements/omm_kvn_reader.h"

#include <utility>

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

}  // namespace

OmmKvnReader::OmmKvnReader(ReadBytes read) : source_(std::move(read)) {}

bool OmmKvnReader::NextRecord(OmmRecord& record) {
    if (!started_) {
        started_ = true;
        source_.SkipByteOrderMark();
    }
    while (source_.ReadRawLine(line_, LongestLine)) {
        std::string_view text = line_;
        if (text.ends_with('\n'))
            text.remove_suffix(1);
        else if (text.size() == LongestLine)
            source_.SkipRestOfLine();
        if (text.ends_with('\r'))
            text.remove_suffix(1);
        text = Trim(text, SpacesAndTabs);
        size_t equals = text.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string_view key = Trim(text.substr(0, equals), SpacesAndTabs);
        std::string_view value = Trim(text.substr(equals + 1), SpacesAndTabs);
        std::optional<OmmField> field = OmmFieldOfName(key);
        bool startsRecord = key == VersionKey || field == OmmField::ObjectName;
        bool ended = startsRecord && !current_.Empty();
        if (ended) {
            std::swap(record, current_);
            current_.Clear();
        }
        if (field) {
            if (field != OmmField::ObjectName)
                value = WithoutUnit(value);
            current_[*field].assign(value.substr(0, OmmLongestField));
        }
        if (ended)
            return true;
    }
    if (current_.Empty())
        return false;
    std::swap(record, current_);
    current_.Clear();
    return true;
}

}  // namespace velmo
