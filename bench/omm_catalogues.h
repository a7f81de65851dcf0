#pragma once

#include <filesystem>
#include <string>

namespace velmo::bench {

// One catalogue of OMM records written out in each OMM format, with the same records
// in each: the records of a real OMM CSV file, repeated in turn until `sets` are
// written, laid out as the public services lay them out (CelesTrak's XML and JSON,
// Space-Track's KVN with its keys padded to one column).
struct OmmCatalogues {
    std::string xml;
    std::string json;
    std::string csv;
    std::string kvn;
};

OmmCatalogues MakeOmmCatalogues(const std::filesystem::path& csvSource, long sets);

}  // namespace velmo::bench
