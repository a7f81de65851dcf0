#include "elements/bulletin_format.h"

#include "platform/text_rules.h"

namespace velmo {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view KvnStart = "CCSDS_OMM_VERS";

// A header field loses its quotes with its blanks, in any order.
constexpr std::string_view WhiteSpaceAndQuotes = " \t\r\n\f\v\"";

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
        std::string_view field = Trim(line.substr(start, at - start), WhiteSpaceAndQuotes);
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
    return TrimStart(line, SpacesAndTabs).starts_with('=');
}

}  // namespace

BulletinFormat DetectBulletinFormat(std::string_view start) {
    if (start.starts_with(ByteOrderMark))
        start.remove_prefix(ByteOrderMark.size());
    start = TrimStart(start, WhiteSpace);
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
