#pragma once

#include <optional>
#include <string>
#include <vector>

#include "elements/byte_source.h"
#include "elements/omm_record.h"

namespace velmo {

// Reads the records of an OMM CSV file: a header row naming the fields in any order,
// then a row a record. A field may be quoted ("a, b", "" for a quote inside); blank
// rows are skipped, columns without a known name ignored. Streams the file.
class OmmCsvReader {
  public:
    explicit OmmCsvReader(ReadBytes read);

    // The next row's record; false at the end of the file.
    bool NextRecord(OmmRecord& record);

  private:
    enum class RowEnd { Row, File };
    // Reads one row, handing each field's text to `field` by column; whether the
    // row had any character, and how it ended.
    template <typename FieldSink>
    RowEnd ReadRow(FieldSink&& field, bool& anyText);
    void ReadHeader();

    ByteSource source_;
    bool headerRead_ = false;
    std::vector<std::optional<OmmField>> columns_;
};

}  // namespace velmo
