#pragma once

#include <memory>

#include "elements/byte_source.h"
#include "elements/omm_record.h"

namespace velmo {

// Reads the records of an OMM JSON file (simdjson): an array of record objects, or
// one record object. Holds the file once; before the first record it checks the
// whole file, and one that is not well-formed JSON throws Failure with the parser's
// message. Numbers keep their text as written; a number written as a string counts
// as that number, null as a missing field, any other value as no number.
class OmmJsonReader {
  public:
    explicit OmmJsonReader(ReadBytes read);
    ~OmmJsonReader();
    OmmJsonReader(const OmmJsonReader&) = delete;
    OmmJsonReader& operator=(const OmmJsonReader&) = delete;

    // The next record; false at the end of the file. Values in the array that are
    // not objects are passed over.
    bool NextRecord(OmmRecord& record);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace velmo
