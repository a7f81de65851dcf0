#include "elements/bulletin_format.h"

namespace velmo {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view KvnStart = "CCSDS_OMM_VERS";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view TrimField(std::string_view field) {
    while (!field.empty() && (IsBlank(field.front()) || field.front() == '"'))
        field.remove_prefix(1);
    while (!field.empty() && (IsBlank(field.back()) || field.back() == '"'))
        field.remove_suffix(1);
    return field;
}

// The line's fields, split at commas outside double quotes ("" inside quotes is one
// quote), each with the blanks and quotes around it dropped.
bool IsCsvHeader(std::string_view line) {
    bool name = false;
    bool number = false;
    bool quoted = false;
    size_t start = 0;
    for (size_t at = 0; at <= line.size(); ++at) {
        if (at < line.size() && line[at] == '"') {
            quoted = !quoted;
            continue;
        }
        if (at < line.size() && (quoted || line[at] != ','))
            continue;
        std::string_view field = TrimField(line.substr(start, at - start));
        name = name || field == "OBJECT_NAME";
        number = number || field == "NORAD_CAT_ID";
        start = at + 1;
    }
    return name && number;
}

// "CCSDS_OMM_VERS", blanks, then "=".
bool IsKvnStart(std::string_view line) {
    if (!line.starts_with(KvnStart))
        return false;
    line.remove_prefix(KvnStart.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line.starts_with('=');
}

}  // namespace

BulletinFormat DetectBulletinFormat(std::string_view start) {
    if (start.starts_with(ByteOrderMark))
        start.remove_prefix(ByteOrderMark.size());
    while (!start.empty() && IsBlank(start.front()))
        start.remove_prefix(1);
    if (start.empty())
        return BulletinFormat::TwoLine;
    if (start.front() == '<')
        return BulletinFormat::OmmXml;
    if (start.front() == '[' || start.front() == '{')
        return BulletinFormat::OmmJson;
    std::string_view firstLine = start.substr(0, start.find('\n'));
    if (IsKvnStart(firstLine))
        return BulletinFormat::OmmKvn;
    if (IsCsvHeader(firstLine))
        return BulletinFormat::OmmCsv;
    return BulletinFormat::TwoLine;
}

}  // namespace velmo
