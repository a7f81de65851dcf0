#include "elements/omm_csv_reader.h"

#include <array>

namespace velmo {

namespace {

// The line without its LF and the CR before it.
std::string_view WithoutLineEnd(std::string_view line) {
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

}  // namespace

OmmCsvReader::OmmCsvReader(ReadBytes read) : source_(std::move(read)) {}

bool OmmCsvReader::ReadRow() {
    while (source_.ReadRawLine(line_)) {
        std::optional<bool> plainText = SplitPlainLine();
        if (plainText ? *plainText : ReadQuotedRow())
            return true;
    }
    return false;
}

// Nearly every row is a line without quotes or CRs before its end: its fields are
// the texts between its commas, cut from line_ in place in one pass (no memchr call
// a field, short as they are). Whether the line has any text; nullopt for a line
// with a quote or CR, left to ReadQuotedRow.
std::optional<bool> OmmCsvReader::SplitPlainLine() {
    std::string_view line = WithoutLineEnd(line_);
    fields_.clear();
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == ',') {
            fields_.push_back(line.substr(start, i - start));
            start = i + 1;
        } else if (c == '"' || c == '\r') {
            return std::nullopt;
        }
    }
    if (line.empty())
        return false;
    fields_.push_back(line.substr(start));
    return true;
}

// The row's bytes one at a time from `at` in line_, the lines after it read as a
// quoted field runs on; -1 at the end of the file.
int OmmCsvReader::NextRowByte(size_t& at) {
    if (at == line_.size()) {
        if (!source_.ReadRawLine(line_))
            return -1;
        at = 0;
    }
    return static_cast<unsigned char>(line_[at++]);
}

// Reads a row byte by byte from the start of line_, quotes undone, into row_ and
// then fields_; whether it had any text. A CR outside quotes is dropped.
bool OmmCsvReader::ReadQuotedRow() {
    row_.clear();
    fieldEnds_.clear();
    bool anyText = false;
    bool quoted = false;
    bool fieldStart = true;
    size_t at = 0;
    for (;;) {
        int c = NextRowByte(at);
        if (c < 0)
            break;
        if (quoted) {
            if (c != '"') {
                row_.push_back(static_cast<char>(c));
                continue;
            }
            // A doubled quote stands for one; any other quote closes the field.
            int after = NextRowByte(at);
            if (after == '"') {
                row_.push_back('"');
                continue;
            }
            quoted = false;
            if (after < 0)
                break;
            c = after;
        }
        if (c == '\n')
            break;
        if (c == '\r')
            continue;
        anyText = true;
        if (c == ',') {
            fieldEnds_.push_back(row_.size());
            fieldStart = true;
            continue;
        }
        if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
            continue;
        }
        fieldStart = false;
        row_.push_back(static_cast<char>(c));
    }
    fieldEnds_.push_back(row_.size());
    fields_.clear();
    size_t start = 0;
    for (size_t end : fieldEnds_) {
        fields_.push_back(std::string_view(row_).substr(start, end - start));
        start = end;
    }
    return anyText;
}

void OmmCsvReader::ReadHeader() {
    source_.SkipByteOrderMark();
    // Blank rows before the header are passed over.
    if (!ReadRow())
        return;
    // A name given twice keeps its first column, so two texts never run together.
    std::array<bool, OmmFieldCount> taken{};
    for (std::string_view name : fields_) {
        std::optional<OmmField> field = OmmFieldOfName(TrimBlanks(name));
        if (field && taken[static_cast<size_t>(*field)])
            field.reset();
        if (field)
            taken[static_cast<size_t>(*field)] = true;
        columns_.push_back(field);
    }
}

bool OmmCsvReader::NextRecord(OmmFieldTexts& texts) {
    if (!headerRead_) {
        headerRead_ = true;
        ReadHeader();
    }
    if (!ReadRow())
        return false;
    texts = {};
    for (size_t column = 0; column < fields_.size() && column < columns_.size(); ++column) {
        if (columns_[column])
            texts[static_cast<size_t>(*columns_[column])] = fields_[column];
    }
    return true;
}

bool OmmCsvReader::NextRecord(OmmRecord& record) {
    OmmFieldTexts texts;
    if (!NextRecord(texts))
        return false;
    for (size_t i = 0; i < OmmFieldCount; ++i)
        record.Values[i].assign(texts[i]);
    return true;
}

}  // namespace velmo
