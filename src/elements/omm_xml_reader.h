#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "elements/byte_source.h"
#include "elements/omm_record.h"

namespace velmo {

// How a reader may parse a file on threads of its own: in pieces of about `pieceBytes`
// cut where an <omm> record begins, `workers` of them at a time. Each piece is parsed
// as the content of an element, and taken only where that parse holds for the file
// whole; from a piece it cannot be sure of on, the file is parsed where it is read.
struct XmlSplitting {
    unsigned workers = 0;  // none: the whole file is parsed where it is read
    size_t pieceBytes = 128 * 1024;
    size_t* piecesTaken = nullptr;  // where given, counts the pieces whose records are taken
};

// The workers this machine's processors leave beside a run's own two threads, at most
// three; none where they leave fewer than two.
XmlSplitting MachineXmlSplitting();

// Reads the records of an OMM XML file with a streaming parser (libxml2's push parser,
// loaded on the first read), one record a <segment> element, or an <omm> element
// without one, with or without an <ndm> wrapper; field elements are known by their
// local names, their attributes (units="deg") ignored, their text cut at
// OmmLongestField characters. A file that is not well-formed XML, that declares
// entities, or whose markup is longer or nested deeper than the reader takes throws
// Failure with the message and line, once every record before the fault is given.
class OmmXmlReader {
  public:
    explicit OmmXmlReader(ReadBytes read, XmlSplitting splitting = MachineXmlSplitting());
    // The same handing the parser the file's blocks where their reader holds them, as
    // the parser copies what it is given.
    explicit OmmXmlReader(ReadBlock next, XmlSplitting splitting = MachineXmlSplitting());
    ~OmmXmlReader();
    OmmXmlReader(const OmmXmlReader&) = delete;
    OmmXmlReader& operator=(const OmmXmlReader&) = delete;

    // The next record's field texts, seen where the reader holds them: valid until
    // the next call. False at the end of the file.
    bool NextRecord(OmmFieldTexts& texts);
    // Every record of the block parsed not yet given, at least one: their texts appended
    // to `texts`, or handed over whole without a copy when `texts` is empty, and where
    // they lie in it to `records`. False at the end of the file.
    bool NextRecords(std::string& texts, std::vector<OmmTextPlaces>& records);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace velmo
