#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/byte_source.h"
#include "elements/omm_record.h"

namespace velmo {

// Reads the records of an OMM CSV file: a header row naming the fields in any order,
// then a row a record. A field may be quoted ("a, b", "" for a quote inside); blank
// rows are skipped, columns without a known name ignored. Streams the file: a field
// keeps its first OmmLongestField characters, the rest of it is skipped, and a row
// keeps nothing of the columns no record uses, so memory stays flat however long a
// row is.
class OmmCsvReader {
  public:
    explicit OmmCsvReader(ReadBytes read);
    // Reads the file's blocks where its reader holds them.
    explicit OmmCsvReader(ReadBlock next);

    // The next row's field texts, seen in the reader's own buffers: valid until the
    // next call. False at the end of the file.
    bool NextRecord(OmmFieldTexts& texts);

  private:
    std::optional<bool> CutRowInBlock(OmmFieldTexts& texts);
    // Reads the next row with any text into fields_, a text a column; false at the
    // end of the file.
    bool ReadRow();
    std::optional<bool> SplitPlainLine(std::string_view line);
    bool ReadQuotedRow();
    int NextRowByte(size_t& at);
    size_t KeptOfColumn(size_t column) const;
    size_t RunEnd(size_t at, bool quoted) const;
    void ReadHeader();

    ByteSource source_;
    bool headerRead_ = false;
    std::vector<std::optional<OmmField>> columns_;
    std::vector<uint8_t> slots_;            // each column's field, OmmFieldCount for none
    std::string line_;                      // a quoted row's last line or piece of one
    std::string row_;                       // a quoted row's texts, end to end
    std::vector<size_t> fieldEnds_;         // where each of them ends in row_
    std::vector<std::string_view> fields_;  // into the source's block, line_ or row_
};

}  // namespace velmo
