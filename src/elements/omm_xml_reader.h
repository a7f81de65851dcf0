#pragma once

#include <memory>

#include "elements/byte_source.h"
#include "elements/omm_record.h"

namespace velmo {

// Reads the records of an OMM XML file with a streaming parser (expat), one record a
// <segment> element, or an <omm> element without one, with or without an <ndm>
// wrapper; field elements are known by their local names. A file that is not
// well-formed XML throws Failure with the parser's message and line, once the records
// before the fault are read.
class OmmXmlReader {
  public:
    explicit OmmXmlReader(ReadBytes read);
    ~OmmXmlReader();
    OmmXmlReader(const OmmXmlReader&) = delete;
    OmmXmlReader& operator=(const OmmXmlReader&) = delete;

    // The next record; false at the end of the file.
    bool NextRecord(OmmRecord& record);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace velmo
