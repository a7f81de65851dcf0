#pragma once

#include <array>
#include <string>

#include "elements/byte_source.h"
#include "elements/omm_record.h"

namespace velmo {

// Reads the records of an OMM KVN file: "KEY = value" lines, a unit in brackets after
// a value ignored ("MEAN_MOTION = 15.5 [rev/day]"), comments and other keys passed
// over. A record begins at each CCSDS_OMM_VERS line, and at an OBJECT_NAME line once
// the record so far holds fields. Streams the file; a value keeps its first
// OmmLongestField characters, the rest of its line is skipped.
class OmmKvnReader {
  public:
    explicit OmmKvnReader(ReadBytes read);
    // Reads the file's blocks where its reader holds them.
    explicit OmmKvnReader(ReadBlock next);

    // The next record's field texts, seen where the reader holds them: valid until
    // the next call. False at the end of the file.
    bool NextRecord(OmmFieldTexts& texts);

  private:
    ByteSource source_;
    bool started_ = false;
    std::string line_;  // a line that runs across two of the source's blocks
    // The record being read and the one given last, in turn.
    std::array<OmmRecord, 2> records_;
    size_t reading_ = 0;
};

}  // namespace velmo
