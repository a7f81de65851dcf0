/*
 * Turns set records into CSV rows or JSON lines. Both listings walk each record by index, pair a
 * value with the name at the same index of RecordFieldNames, and let std::visit pick the
 * conversion for the type the field holds. CSV rows are built as text directly; JSON is built as
 * one document, written out whole and then cut into lines.
 */
#include "app/list_formats.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <sstream>

namespace velmo {

namespace {

// The shortest digits that read back as the value, without an exponent, which some
// spreadsheets would take for text. Room for the longest such text of a double.
std::string NumberText(double value) {
    // Fixed form gives 0.00001 as "0.00001", where the general form could give "1e-05".
    char text[512];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return error == std::errc{} ? std::string(text, end) : std::string{};
}

// Only text goes through CsvField: numbers and truths hold no comma, quote or line end.
struct CsvText {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& text) const { return CsvField(text); }
    std::string operator()(long long value) const { return std::to_string(value); }
    std::string operator()(double value) const { return NumberText(value); }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
};

struct JsonValue {
    nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
    nlohmann::ordered_json operator()(const std::string& text) const { return text; }
    nlohmann::ordered_json operator()(long long value) const { return value; }
    nlohmann::ordered_json operator()(double value) const { return value; }
    nlohmann::ordered_json operator()(bool value) const { return value; }
};

// An empty text gives no lines, and a final line end adds no empty one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(std::move(line));
    return lines;
}

}  // namespace

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        // The extra quote goes in before the quote itself, so a"b becomes "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::vector<std::string> CsvListing(const std::vector<SetRecord>& records) {
    std::vector<std::string> rows;
    rows.reserve(records.size() + 1);
    std::string header;
    // An empty header marks the first name, which takes no comma before it.
    for (std::string_view name : RecordFieldNames)
        header += (header.empty() ? "" : ",") + std::string(name);
    rows.push_back(std::move(header));
    for (const SetRecord& record : records) {
        std::string row;
        for (size_t i = 0; i < record.size(); ++i) {
            if (i > 0)
                row += ',';
            row += std::visit(CsvText{}, record[i]);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> JsonListing(const std::vector<SetRecord>& records) {
    nlohmann::ordered_json listing = nlohmann::ordered_json::array();
    for (const SetRecord& record : records) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        // ordered_json keeps the order of insertion, so the fields stay in record order.
        for (size_t i = 0; i < record.size(); ++i)
            object[std::string(RecordFieldNames[i])] = std::visit(JsonValue{}, record[i]);
        listing.push_back(std::move(object));
    }
    constexpr int Indent = 2;
    // The default error handler would throw on bytes that are not UTF-8. Line ends inside a text
    // are escaped by dump, so the cut falls only between JSON lines.
    return Lines(
        listing.dump(Indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace velmo
