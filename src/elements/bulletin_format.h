#pragma once

#include <string_view>

namespace velmo {

// The forms a bulletin's element sets come in.
enum class BulletinFormat { TwoLine, OmmXml, OmmJson, OmmCsv, OmmKvn };

// The form of a bulletin, told by its first bytes (a few KiB are plenty), whatever the
// file is called. Past a UTF-8 byte-order mark and blank text: "<" starts XML; "[" or
// "{" JSON; a first line of "CCSDS_OMM_VERS", blanks and "=" KVN; a first line with
// OBJECT_NAME and NORAD_CAT_ID among its fields, split at commas outside double
// quotes (quotes and blanks around them dropped), in any order, is CSV with a header
// row. Anything else is two-line text.
BulletinFormat DetectBulletinFormat(std::string_view start);

}  // namespace velmo
