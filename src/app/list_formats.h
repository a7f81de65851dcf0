#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/set_record.h"

namespace velmo {

// One field of a CSV row as RFC 4180 writes it: in double quotes, with each quote
// doubled, when it holds a comma, a quote or a line end; else as it is.
std::string CsvField(std::string_view text);

// The listing as CSV: a header row of RecordFieldNames, then a row a set. Numbers
// are written in the shortest fixed form that reads back as the same value, truths as
// "true" and "false", values that are none as empty fields. One text a row, without
// its line end.
std::vector<std::string> CsvListing(const std::vector<SetRecord>& records);

// The listing as JSON: an array of objects, one a set, each with the fields of
// RecordFieldNames in their order; numbers are JSON numbers, none is null. Bytes of a
// name that are not UTF-8 are written as U+FFFD. One text a line, without its line end.
std::vector<std::string> JsonListing(const std::vector<SetRecord>& records);

}  // namespace velmo
