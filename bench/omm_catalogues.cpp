/*
 * Turns a CSV file of OMM records into four catalogues held in memory, in XML, JSON, CSV and KVN,
 * with the same records in the same order. Three layout tables set the order of the fields, and
 * the four Append functions walk them one after the other, so the formats share one field order.
 * MakeOmmCatalogues reads the records, hands them one at a time to each Append function and adds
 * the text that opens or closes a catalogue. The CSV heading is written out by hand, so a change
 * to the tables has to be repeated there.
 */
#include "omm_catalogues.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "elements/omm_csv_reader.h"
#include "elements/omm_record.h"
#include "support/omm_records.h"

namespace velmo::bench {

namespace {

// The fields in the order CelesTrak writes them, with the ones no set uses given
// their usual values.
struct Layout {
    std::string_view name;
    // Empty for a constant, whose value is then `fixed`; otherwise `fixed` is not read.
    std::optional<OmmField> field;
    std::string_view fixed;
};

constexpr Layout Metadata[] = {
    {"OBJECT_NAME", OmmField::ObjectName, ""}, {"OBJECT_ID", OmmField::ObjectId, ""},
    {"CENTER_NAME", std::nullopt, "EARTH"},    {"REF_FRAME", std::nullopt, "TEME"},
    {"TIME_SYSTEM", std::nullopt, "UTC"},      {"MEAN_ELEMENT_THEORY", std::nullopt, "SGP4"},
};
constexpr Layout MeanElements[] = {
    {"EPOCH", OmmField::Epoch, ""},
    {"MEAN_MOTION", OmmField::MeanMotion, ""},
    {"ECCENTRICITY", OmmField::Eccentricity, ""},
    {"INCLINATION", OmmField::Inclination, ""},
    {"RA_OF_ASC_NODE", OmmField::RaOfAscNode, ""},
    {"ARG_OF_PERICENTER", OmmField::ArgOfPericenter, ""},
    {"MEAN_ANOMALY", OmmField::MeanAnomaly, ""},
};
// The two constants here, unlike those in Metadata, are also written to JSON and CSV, where they
// are picked out by name: renaming one in the table alone would drop it from both.
constexpr Layout TleParameters[] = {
    {"EPHEMERIS_TYPE", OmmField::EphemerisType, ""},
    {"CLASSIFICATION_TYPE", std::nullopt, "U"},
    {"NORAD_CAT_ID", OmmField::NoradCatId, ""},
    {"ELEMENT_SET_NO", std::nullopt, "999"},
    {"REV_AT_EPOCH", OmmField::RevAtEpoch, ""},
    {"BSTAR", OmmField::Bstar, ""},
    {"MEAN_MOTION_DOT", OmmField::MeanMotionDot, ""},
    {"MEAN_MOTION_DDOT", OmmField::MeanMotionDdot, ""},
};

std::string_view ValueOf(const Layout& layout, const OmmRecord& record) {
    return layout.field ? std::string_view(record[*layout.field]) : layout.fixed;
}

// Decides the quoting in JSON. Every constant counts as text, which does not suit ELEMENT_SET_NO,
// so AppendJson makes an exception of it and writes 999 without quotes.
bool IsText(const Layout& layout) {
    return !layout.field || *layout.field == OmmField::ObjectName ||
           *layout.field == OmmField::ObjectId || *layout.field == OmmField::Epoch;
}

// In element text a bare ampersand or less-than sign would start an entity or a tag, so both are
// replaced; quotes need this only inside attributes.
std::string XmlEscaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else
            out += c;
    }
    return out;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// CSV numbers such as ".0002315" with the leading zero JSON asks for.
std::string JsonNumber(std::string_view text) {
    std::string out(text);
    // The zero goes in before the plus sign comes off: "+.5" becomes "+0.5" and then "0.5", while
    // "-.5" becomes "-0.5". JSON allows a leading minus but no leading plus.
    if (!out.empty() && out[0] == '.')
        out.insert(0, "0");
    else if (out.size() > 1 && (out[0] == '-' || out[0] == '+') && out[1] == '.')
        out.insert(1, "0");
    if (!out.empty() && out[0] == '+')
        out.erase(0, 1);
    return out;
}

void AppendXml(std::string& out, const OmmRecord& record) {
    out +=
        "<omm id=\"CCSDS_OMM_VERS\" version=\"2.0\">\n"
        "<header><CREATION_DATE/><ORIGINATOR/></header><body><segment><metadata>";
    // Generic because the three tables are arrays of different lengths, and so of different types.
    auto fields = [&](const auto& layouts) {
        for (const Layout& layout : layouts) {
            out += '<';
            out += layout.name;
            out += '>';
            out += XmlEscaped(ValueOf(layout, record));
            out += "</";
            out += layout.name;
            out += '>';
        }
    };
    fields(Metadata);
    out += "</metadata><data><meanElements>";
    fields(MeanElements);
    out += "</meanElements><tleParameters>";
    fields(TleParameters);
    out += "</tleParameters></data></segment></body></omm>\n";
}

void AppendJson(std::string& out, const OmmRecord& record, bool first) {
    // The first record opens the array and each later one brings the comma before it; the closing
    // bracket is left to MakeOmmCatalogues.
    out += first ? "[{" : ",{";
    // Kept outside the lambda so that it lasts over all three tables: the comma between two tables
    // is written, and none comes before the first field.
    bool firstField = true;
    auto fields = [&](const auto& layouts) {
        for (const Layout& layout : layouts) {
            if (layout.field == std::nullopt && layout.name != "CLASSIFICATION_TYPE" &&
                layout.name != "ELEMENT_SET_NO")
                continue;  // CelesTrak's JSON leaves the metadata's constants out
            out += firstField ? "" : ",";
            firstField = false;
            out += JsonString(layout.name);
            out += ':';
            std::string_view value = ValueOf(layout, record);
            out += IsText(layout) && layout.name != "ELEMENT_SET_NO" ? JsonString(value)
                                                                     : JsonNumber(value);
        }
    };
    fields(Metadata);
    fields(MeanElements);
    fields(TleParameters);
    out += '}';
}

void AppendKvn(std::string& out, const OmmRecord& record) {
    auto line = [&](std::string_view key, std::string_view value) {
        out += key;
        // Puts the equals sign in column 36: EPOCH has 5 characters and gets 30 spaces. The cap of
        // 34 leaves at least one space and keeps the unsigned subtraction from wrapping on a
        // longer key.
        out.append(35 - std::min<size_t>(key.size(), 34), ' ');
        out += '=';
        out += value;
        out += '\n';
    };
    line("CCSDS_OMM_VERS", "2.0");
    line("COMMENT", "GENERATED VIA SPACE-TRACK.ORG API");
    line("CREATION_DATE", "2026-07-10T06:26:10");
    line("ORIGINATOR", "18 SPCS");
    auto fields = [&](const auto& layouts) {
        for (const Layout& layout : layouts)
            line(layout.name, ValueOf(layout, record));
    };
    fields(Metadata);
    fields(MeanElements);
    fields(TleParameters);
}

void AppendCsv(std::string& out, const OmmRecord& record) {
    auto field = [&](std::string_view text, bool last) {
        // Only a value with a comma or a quote in it is quoted, and its inner quotes are doubled:
        // 5" becomes "5""".
        if (text.find_first_of(",\"") != std::string_view::npos) {
            out += '"';
            for (char c : text) {
                if (c == '"')
                    out += '"';
                out += c;
            }
            out += '"';
        } else {
            out += text;
        }
        out += last ? '\n' : ',';
    };
    auto fields = [&](const auto& layouts, bool lastGroup) {
        size_t count = std::size(layouts);
        for (size_t i = 0; i < count; ++i) {
            const Layout& layout = layouts[i];
            // Keeps the same two constants as the JSON, which makes 2 + 7 + 8 = 17 values a row,
            // one for each name in the heading.
            if (layout.field == std::nullopt && layout.name != "CLASSIFICATION_TYPE" &&
                layout.name != "ELEMENT_SET_NO")
                continue;
            // The line break comes with the last entry of the last table, so that entry must not
            // be one that the test above skips.
            field(ValueOf(layout, record), lastGroup && i + 1 == count);
        }
    };
    fields(Metadata, false);
    fields(MeanElements, false);
    fields(TleParameters, true);
}

}  // namespace

OmmCatalogues MakeOmmCatalogues(const std::filesystem::path& csvSource, long sets) {
    std::ifstream in(csvSource, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + csvSource.string());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t at = 0;
    // Serves the text in pieces of at most `capacity` bytes and returns 0 once `at` has reached
    // the end. Both `text` and `at` are held by reference, so they must outlive the reader.
    OmmCsvReader reader([&](char* buffer, size_t capacity) {
        size_t n = std::min(capacity, text.size() - at);
        text.copy(buffer, n, at);
        at += n;
        return n;
    });
    std::vector<OmmRecord> records;
    OmmRecord record;
    while (testing::NextRecordCopy(reader, record))
        records.push_back(record);
    // Without this check the remainder taken below would divide by zero.
    if (records.empty())
        throw std::runtime_error("no records in " + csvSource.string());

    OmmCatalogues out;
    out.xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ndm "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:noNamespaceSchemaLocation=\"https://sanaregistry.org/r/ndmxml_unqualified/"
        "ndmxml-2.0.0-master-2.0.xsd\">\n";
    out.csv =
        "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
        "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
        "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\n";
    for (long i = 0; i < sets; ++i) {
        // Starts over when the records run out: 3 records and 5 sets give 0, 1, 2, 0, 1.
        const OmmRecord& next = records[static_cast<size_t>(i) % records.size()];
        AppendXml(out.xml, next);
        AppendJson(out.json, next, i == 0);
        AppendCsv(out.csv, next);
        AppendKvn(out.kvn, next);
    }
    out.xml += "</ndm>\n";
    out.json += "]\n";
    return out;
}

}  // namespace velmo::bench
