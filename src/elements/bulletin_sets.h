#pragma once

#include <optional>
#include <string>
#include <vector>

#include "elements/bulletin_format.h"
#include "elements/element_set.h"
#include "elements/omm_read_ahead.h"
#include "elements/omm_reader.h"
#include "elements/set_finder.h"

namespace velmo {

class CaselessSearch;
class ChannelTable;
class EndCheck;

// How much of a set Next cuts: all its fields, or, for a run that looks at the
// name and catalog number of every set but writes few, only those two until Whole
// is asked for.
enum class SetParts { Whole, NameAndNumber };

// The element sets of the bulletin open on a channel, in bulletin order, each with
// its own name as SatelliteName, whatever form the bulletin takes: two-line text
// (lines that belong to no set are passed over without a word) or one of the OMM
// forms, told by the file's first bytes.
class BulletinSets {
  public:
    // `ends` is asked now and then while an OMM bulletin held whole is read.
    BulletinSets(ChannelTable& channels, int channel, EndCheck& ends)
        : channels_(channels), channel_(channel), ends_(ends) {}
    // An OMM reader reads through this object, which therefore stays where it is.
    BulletinSets(const BulletinSets&) = delete;
    BulletinSets& operator=(const BulletinSets&) = delete;

    // For a run that looks for names in two-line text: once the first set is handed
    // out, the sets whose name lines hold none of the texts (case ignored) need not be:
    // Next passes over such sets in the block read, without cutting their lines. Each
    // call still reads at least one set normally, and the sets ahead that hold a text.
    // The texts are those still looked for: their owner keeps them, and renews them as
    // names are found; it is made by SearchOfNames. nullptr, as at the start, hands out
    // every set.
    void PassOverSetsWithout(const CaselessSearch* texts) { texts_ = texts; }

    // The next set, or nullptr at the end of the bulletin. The set stays valid until
    // the next call: one record is filled again and again, so a run over a long
    // bulletin allocates next to nothing.
    const ElementSet* Next(SetParts parts = SetParts::Whole);
    // The set Next gave last, with every field cut.
    const ElementSet& Whole();
    // The OMM records read so far that gave no set; none for two-line text, whose
    // lines outside sets are no records.
    PassedOverRecords PassedOver() const;
    // The name and element lines of the set Next gave last, as the bulletin holds
    // them; nullptr for a set of an OMM record, which has no lines.
    const FoundSet* Lines() const { return lines_; }

  private:
    const ElementSet* NextOfTwoLines(SetParts parts);
    void PassOverUnnamedSets();

    ChannelTable& channels_;
    int channel_;
    EndCheck& ends_;
    std::optional<BulletinFormat> format_;  // known once the first bytes are seen
    SetFinder finder_;
    std::optional<OmmReadAhead> omm_;
    const ElementSet* ommSet_ = nullptr;  // the set Next gave last from an OMM bulletin
    ElementSet set_;
    const FoundSet* found_ = nullptr;  // the lines of set_ while it is cut in part
    const FoundSet* lines_ = nullptr;  // the lines of set_ from two-line text
    const CaselessSearch* texts_ = nullptr;
    bool handedOut_ = false;  // whether a set of two-line text has been handed out
};

// The search that BulletinSets::PassOverSetsWithout takes: for the texts, and for the
// bytes that make a field other than its bytes, which end the stretch passed over.
CaselessSearch SearchOfNames(const std::vector<std::string>& texts);

// The fields of a set cut from its two element lines, under its name.
void CutSet(const FoundSet& found, ElementSet& set);

}  // namespace velmo
