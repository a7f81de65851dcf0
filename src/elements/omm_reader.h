#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "elements/bulletin_format.h"
#include "elements/byte_source.h"
#include "elements/element_set.h"
#include "elements/omm_record.h"

namespace velmo {

class EndCheck;

// The records of an OMM bulletin that gave no set: how many, and why the first did not.
struct PassedOverRecords {
    uint64_t count = 0;
    std::string firstReason;  // "no BSTAR" (see PassOverReason)
};

// "1 record passed over (no BSTAR)", "3 records passed over (...)".
std::string PassedOverText(const PassedOverRecords& passed);

// The set of a record's texts written over `set` (see ElementSetOrReason); false for a
// record that gives none, which `passed` counts.
bool TakeRecord(const OmmFieldTexts& texts, ElementSet& set, PassedOverRecords& passed);

// The element sets of an OMM bulletin (XML, JSON, CSV or KVN), in file order, one a
// record, every field text as the two-line form of the same set shows it (see
// ElementSetOrReason). Records without a set are passed over and counted. XML, CSV
// and KVN are streamed, each field cut at OmmLongestField characters; JSON is held
// once. A file that is not well-formed XML or JSON throws Failure with the parser's
// message once the sets before the fault are given.
class OmmReader {
  public:
    using ReadBytes = velmo::ReadBytes;
    using ReadBlock = velmo::ReadBlock;

    // `format` is one of the OMM forms; TwoLine throws std::invalid_argument. `size`
    // is the file's size where it is known beforehand. `ends`, where given, is asked
    // now and then while JSON, held whole, is walked.
    OmmReader(BulletinFormat format, ReadBytes read, std::optional<uint64_t> size = std::nullopt,
              EndCheck* ends = nullptr);
    // The same reading the file's blocks where its reader holds them: the CSV and KVN
    // readers read them in place, the XML reader's parser copies them as it is given
    // them, and the JSON reader copies them.
    OmmReader(BulletinFormat format, ReadBlock next, std::optional<uint64_t> size = std::nullopt,
              EndCheck* ends = nullptr);
    ~OmmReader();
    OmmReader(const OmmReader&) = delete;
    OmmReader& operator=(const OmmReader&) = delete;
    OmmReader(OmmReader&&) noexcept;
    OmmReader& operator=(OmmReader&&) noexcept;

    // The next element set written over `set`, its strings' storage reused; false at
    // the end of the file, `set` then partly written.
    bool NextSet(ElementSet& set);
    // The next record's field texts, set or not, valid until the next call; false at the
    // end of the file. TakeRecord makes the set of them.
    bool NextRecord(OmmFieldTexts& texts);
    // The next records' texts appended to `texts`, and where they lie in it to `records`:
    // at least one record and up to `most`, but the XML reader's every record of the
    // block it has parsed, their texts handed over without a copy when `texts` is empty.
    // False at the end of the file.
    bool NextRecords(std::string& texts, std::vector<OmmTextPlaces>& records, size_t most);

    // The records read so far that gave no set.
    const PassedOverRecords& PassedOver() const { return passedOver_; }

  private:
    PassedOverRecords passedOver_;
    struct Readers;
    std::unique_ptr<Readers> readers_;
};

}  // namespace velmo
