#pragma once

#include <string>
#include <string_view>

namespace velmo {

struct DirectoryEntry;
struct Program;

inline constexpr int ListingCellWidth = 18;

// One entry as listed. A name that fits 8 + 3 characters takes one 18-column cell:
// the name filled to 8 columns, the dot and extension filled to 4, then "<DIR> " or
// 6 blanks. A longer name is written in full and filled up to the end of as many
// cells as it needs, "<DIR> " or the blanks ending its last cell.
std::string ListingCell(const DirectoryEntry& entry);

// Lists BulletinDirectory in the scrolling region: the working directory, the
// entries four to a row, the free space in bytes; then writes BulletinDirectory
// over the header row. A listing that finds nothing throws Failure.
void ListDirectory(Program& program);

}  // namespace velmo
