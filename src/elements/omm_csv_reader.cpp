#include "elements/omm_csv_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/byte_scan.h"
#include "platform/text_rules.h"

namespace velmo {

namespace {

// Lines are taken in pieces of at most this many bytes, so a whole line in one piece
// holds no field longer than OmmLongestField; a longer line is split as a quoted row
// is, keeping only what a record can use.
constexpr size_t LinePiece = OmmLongestField + 1;
// Header names longer than this name no field: the known ones have at most 17
// characters, with room for blanks around them.
constexpr size_t LongestHeaderName = 64;
// Columns past this many are ignored.
constexpr size_t MostColumns = 4096;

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

OmmCsvReader::OmmCsvReader(ReadBlock next) : source_(std::move(next)) {}

bool OmmCsvReader::ReadRow() {
    std::string_view line;
    while (source_.ReadRawLineView(line, line_, LinePiece)) {
        // A row of no text (a blank line) is passed over.
        if (std::optional<bool> plainText = SplitPlainLine(line)) {
            if (*plainText)
                return true;
            continue;
        }
        // The row is read on from line_, piece after piece.
        if (line.data() != line_.data())
            line_.assign(line);
        if (ReadQuotedRow())
            return true;
    }
    return false;
}

// Nearly every row is a line without quotes or CRs before its end: its fields are
// the texts between its commas, cut in place where the line is held, sixteen bytes
// looked at a time. Whether the line has any text; nullopt for a line with a quote
// or CR, or one longer than a piece, left to ReadQuotedRow.
std::optional<bool> OmmCsvReader::SplitPlainLine(std::string_view line) {
    if (line.size() == LinePiece && line.back() != '\n')
        return std::nullopt;
    line = WithoutLineEnd(line);
    fields_.clear();
    const char* const text = line.data();
    size_t start = 0;
    size_t at = 0;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; at + 16 <= line.size(); at += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        if (_mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, cr))))
            return std::nullopt;
        for (unsigned commas =
                 static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, comma)));
             commas != 0; commas &= commas - 1) {
            const size_t end = at + static_cast<size_t>(__builtin_ctz(commas));
            fields_.push_back(line.substr(start, end - start));
            start = end + 1;
        }
    }
#endif
    for (; at < line.size(); ++at) {
        char c = text[at];
        if (c == ',') {
            fields_.push_back(line.substr(start, at - start));
            start = at + 1;
        } else if (c == '"' || c == '\r') {
            return std::nullopt;
        }
    }
    if (line.empty())
        return false;
    fields_.push_back(line.substr(start));
    return true;
}

// The row's bytes one at a time from `at` in line_, the pieces after it read as the
// row runs on; -1 at the end of the file.
int OmmCsvReader::NextRowByte(size_t& at) {
    if (at == line_.size()) {
        if (!source_.ReadRawLine(line_, LinePiece))
            return -1;
        at = 0;
    }
    return static_cast<unsigned char>(line_[at++]);
}

// How many characters of a column's text a row keeps: a header name's first few, all
// of a record's known column up to OmmLongestField, nothing of other columns (the
// plain split cuts its fields the same way, so both give the same record).
size_t OmmCsvReader::KeptOfColumn(size_t column) const {
    if (!headerRead_)
        return column < MostColumns ? LongestHeaderName : 0;
    return column < columns_.size() && columns_[column] ? OmmLongestField : 0;
}

// Where the run of a field's ordinary bytes from `at` in line_ ends: at the next
// quote inside quotes, else at the next comma, CR or LF.
size_t OmmCsvReader::RunEnd(size_t at, bool quoted) const {
    const size_t end = line_.size();
    if (quoted) {
        const void* quote = std::memchr(line_.data() + at, '"', end - at);
        return quote == nullptr
                   ? end
                   : static_cast<size_t>(static_cast<const char*>(quote) - line_.data());
    }
    while (at < end && line_[at] != ',' && line_[at] != '\r' && line_[at] != '\n')
        ++at;
    return at;
}

// Reads a row from the start of line_, quotes undone, into row_ and then fields_;
// whether it had any text. A CR outside quotes is dropped. Only what KeptOfColumn
// allows is kept, so an endless row keeps memory flat; runs of ordinary bytes are
// taken whole.
bool OmmCsvReader::ReadQuotedRow() {
    row_.clear();
    fieldEnds_.clear();
    const size_t columnCount = headerRead_ ? columns_.size() : MostColumns;
    size_t kept = KeptOfColumn(0);
    size_t fieldStart = 0;
    bool anyText = false;
    bool quoted = false;
    bool atFieldStart = true;
    size_t at = 0;
    // The byte just taken and the ordinary bytes after it in this piece of the line.
    auto keepRun = [&](char first) {
        const size_t end = RunEnd(at, quoted);
        size_t room = kept - std::min(kept, row_.size() - fieldStart);
        if (room > 0) {
            row_.push_back(first);
            row_.append(line_, at, std::min(end - at, room - 1));
        }
        at = end;
    };
    for (;;) {
        int c = NextRowByte(at);
        if (c < 0)
            break;
        if (quoted) {
            if (c != '"') {
                keepRun(static_cast<char>(c));
                continue;
            }
            // A doubled quote stands for one; any other quote closes the field.
            int after = NextRowByte(at);
            if (after == '"') {
                keepRun('"');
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
            if (fieldEnds_.size() < columnCount)
                fieldEnds_.push_back(row_.size());
            fieldStart = row_.size();
            kept = KeptOfColumn(fieldEnds_.size() < columnCount ? fieldEnds_.size() : columnCount);
            atFieldStart = true;
            continue;
        }
        if (c == '"' && atFieldStart) {
            quoted = true;
            atFieldStart = false;
            continue;
        }
        atFieldStart = false;
        keepRun(static_cast<char>(c));
    }
    if (fieldEnds_.size() < columnCount)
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
    bool any = ReadRow();
    headerRead_ = true;
    if (!any)
        return;
    // A name given twice keeps its first column, so two texts never run together.
    std::array<bool, OmmFieldCount> taken{};
    for (std::string_view name : fields_) {
        if (columns_.size() == MostColumns)
            break;
        std::optional<OmmField> field =
            OmmFieldOfName(Trim(name.substr(0, LongestHeaderName), SpacesAndTabs));
        if (field && taken[static_cast<size_t>(*field)])
            field.reset();
        if (field)
            taken[static_cast<size_t>(*field)] = true;
        columns_.push_back(field);
        slots_.push_back(static_cast<uint8_t>(field ? static_cast<size_t>(*field) : OmmFieldCount));
    }
}

// Nearly every row is a line that lies whole in the source's block, without quotes or
// CRs before its end: its fields are cut where they lie, each put straight in its
// field's place, in one pass over the line. Whether the line has any text, its bytes
// taken; nullopt, nothing taken, for any other row, left to ReadRow, which reads it
// as SplitPlainLine or ReadQuotedRow would: the same texts either way.
std::optional<bool> OmmCsvReader::CutRowInBlock(OmmFieldTexts& texts) {
#if defined(__SSE2__)
    // A line longer than a piece is split as a quoted row is.
    const std::string_view line = source_.Ahead().substr(0, LinePiece);
    const char* const text = line.data();
    texts = {};
    size_t column = 0;
    size_t start = 0;
    auto cut = [&](size_t end) {
        if (column < slots_.size() && slots_[column] < OmmFieldCount)
            texts[slots_[column]] = std::string_view(text + start, end - start);
        ++column;
        start = end + 1;
    };
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i cr = _mm_set1_epi8('\r');
    // The last bytes of a block, fewer than sixteen, are left to ReadRow.
    for (size_t at = 0; at + 16 <= line.size(); at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        unsigned commas = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, comma)));
        const unsigned others = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, quote)),
                         _mm_cmpeq_epi8(bytes, cr))));
        if (others != 0)
            commas &= (others & -others) - 1;
        for (; commas != 0; commas &= commas - 1)
            cut(at + static_cast<size_t>(__builtin_ctz(commas)));
        if (others == 0)
            continue;
        const size_t end = at + static_cast<size_t>(__builtin_ctz(others));
        size_t lineEnd = end;
        // Only a CR just before the LF; ReadQuotedRow drops others.
        if (text[end] == '\r' && end + 1 < line.size() && text[end + 1] == '\n')
            ++lineEnd;
        if (text[lineEnd] != '\n')
            return std::nullopt;
        const bool any = column > 0 || end > 0;
        cut(end);
        source_.Take(lineEnd + 1);
        return any;
    }
#else
    (void)texts;
#endif
    return std::nullopt;
}

bool OmmCsvReader::NextRecord(OmmFieldTexts& texts) {
    if (!headerRead_)
        ReadHeader();
    // Blank lines are passed over.
    while (std::optional<bool> cut = CutRowInBlock(texts)) {
        if (*cut)
            return true;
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

}  // namespace velmo
