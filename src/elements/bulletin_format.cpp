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

bool IsCsvHeader(std::string_view line) {
    bool name = false;
    bool number = false;
    for (;;) {
        size_t comma = line.find(',');
        std::string_view field = TrimField(line.substr(0, comma));
        name = name || field == "OBJECT_NAME";
        number = number || field == "NORAD_CAT_ID";
        if (comma == std::string_view::npos)
            break;
        line.remove_prefix(comma + 1);
    }
    return name && number;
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
    if (start.starts_with(KvnStart))
        return BulletinFormat::OmmKvn;
    if (IsCsvHeader(start.substr(0, start.find('\n'))))
        return BulletinFormat::OmmCsv;
    return BulletinFormat::TwoLine;
}

}  // namespace velmo
