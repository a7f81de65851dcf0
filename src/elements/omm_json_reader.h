#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "elements/byte_source.h"
#include "elements/omm_record.h"

namespace velmo {

class EndCheck;

// Reads the records of an OMM JSON file (simdjson, walked in the module loaded on the first
// JSON read, json_walk_module.h): an array of record objects, or one record object. Holds
// the file once and never moves it: in room of its size where that is known, else (a pipe)
// in address space set aside for the largest file and taken only as it is read; refuses one
// larger than `largest` (2 GiB) with Failure before holding more. Each value of the array
// is parsed on its own as it is reached, so records come before any later fault, and an end
// request is looked for as the records are walked. A file that is not well-formed JSON
// throws Failure with the parser's message once the records before the fault are given.
// Numbers keep their text as written and are never converted here, so a value out of any
// range refuses no file; a number written as a string counts as that number, null as a
// missing field, any other value as no number. Values of fields no set uses are checked for
// their form only.
class OmmJsonReader {
  public:
    static constexpr uint64_t LargestFile = uint64_t{2} << 30;

    // `ends`, where given, is asked now and then during the walk over the held file,
    // which reads nothing for a long while.
    explicit OmmJsonReader(ReadBytes read, std::optional<uint64_t> size = std::nullopt,
                           uint64_t largest = LargestFile, EndCheck* ends = nullptr);
    ~OmmJsonReader();
    OmmJsonReader(const OmmJsonReader&) = delete;
    OmmJsonReader& operator=(const OmmJsonReader&) = delete;

    // The next record's field texts, seen in the held file or the parser's buffer:
    // valid until the next call. False at the end of the file. Values in the array
    // that are not objects are passed over.
    bool NextRecord(OmmFieldTexts& texts);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace velmo
