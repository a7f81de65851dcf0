#pragma once

#include <memory>
#include <optional>

#include "elements/bulletin_format.h"
#include "elements/byte_source.h"
#include "elements/element_set.h"

namespace velmo {

// The element sets of an OMM bulletin (XML, JSON, CSV or KVN), in file order, one a
// record, every field text as the two-line form of the same set shows it (see
// ElementSetFromOmm). Records without a set are passed over. XML, CSV and KVN are
// streamed; JSON is held once. A file that is not well-formed XML or JSON throws
// Failure with the parser's message.
class OmmReader {
  public:
    using ReadBytes = velmo::ReadBytes;

    // `format` is one of the OMM forms; TwoLine throws std::invalid_argument.
    OmmReader(BulletinFormat format, ReadBytes read);
    ~OmmReader();
    OmmReader(const OmmReader&) = delete;
    OmmReader& operator=(const OmmReader&) = delete;
    OmmReader(OmmReader&&) noexcept;
    OmmReader& operator=(OmmReader&&) noexcept;

    // The next element set; nullopt at the end of the file.
    std::optional<ElementSet> NextSet();
    // The next element set written over `set`, its strings' storage reused; false at
    // the end of the file, `set` then partly written.
    bool NextSet(ElementSet& set);

  private:
    struct Readers;
    std::unique_ptr<Readers> readers_;
};

}  // namespace velmo
