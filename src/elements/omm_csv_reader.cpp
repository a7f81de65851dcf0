#include "elements/omm_csv_reader.h"

namespace velmo {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

OmmCsvReader::OmmCsvReader(ReadBytes read) : source_(std::move(read)) {}

// `field(column)` gives the string the column's characters go to, or nullptr to
// drop them.
template <typename FieldSink>
OmmCsvReader::RowEnd OmmCsvReader::ReadRow(FieldSink&& field, bool& anyText) {
    anyText = false;
    size_t column = 0;
    std::string* target = field(column);
    bool quoted = false;
    bool fieldStart = true;
    for (;;) {
        int c = source_.Next();
        if (c < 0)
            return RowEnd::File;
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one; any other quote closes the field.
                int after = source_.Next();
                if (after != '"') {
                    quoted = false;
                    if (after < 0)
                        return RowEnd::File;
                    c = after;
                } else {
                    if (target != nullptr)
                        target->push_back('"');
                    continue;
                }
            } else {
                if (target != nullptr)
                    target->push_back(static_cast<char>(c));
                continue;
            }
        }
        if (c == '\n')
            return RowEnd::Row;
        if (c == '\r')
            continue;
        anyText = true;
        if (c == ',') {
            target = field(++column);
            fieldStart = true;
            continue;
        }
        if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
            continue;
        }
        fieldStart = false;
        if (target != nullptr)
            target->push_back(static_cast<char>(c));
    }
}

void OmmCsvReader::ReadHeader() {
    source_.SkipByteOrderMark();
    std::vector<std::string> names;
    bool anyText = false;
    // Blank rows before the header are passed over.
    while (!anyText) {
        names.clear();
        auto nameOf = [&names](size_t column) {
            names.resize(column + 1);
            return &names[column];
        };
        if (ReadRow(nameOf, anyText) == RowEnd::File && !anyText)
            return;
    }
    // A name given twice keeps its first column, so two texts never run together.
    std::array<bool, OmmFieldCount> taken{};
    for (const std::string& name : names) {
        std::optional<OmmField> field = OmmFieldOfName(TrimBlanks(name));
        if (field && taken[static_cast<size_t>(*field)])
            field.reset();
        if (field)
            taken[static_cast<size_t>(*field)] = true;
        columns_.push_back(field);
    }
}

bool OmmCsvReader::NextRecord(OmmRecord& record) {
    if (!headerRead_) {
        headerRead_ = true;
        ReadHeader();
    }
    auto fieldOf = [this, &record](size_t column) -> std::string* {
        if (column >= columns_.size() || !columns_[column])
            return nullptr;
        return &record[*columns_[column]];
    };
    for (;;) {
        record.Clear();
        bool anyText = false;
        RowEnd end = ReadRow(fieldOf, anyText);
        if (anyText)
            return true;
        if (end == RowEnd::File)
            return false;
    }
}

}  // namespace velmo
