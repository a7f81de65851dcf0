#pragma once

#include <optional>

#include "elements/bulletin_format.h"
#include "elements/element_set.h"
#include "elements/omm_reader.h"
#include "elements/set_finder.h"

namespace velmo {

class ChannelTable;

// The element sets of the bulletin open on a channel, in bulletin order, each with
// its own name as SatelliteName, whatever form the bulletin takes: two-line text
// (lines that belong to no set are passed over without a word) or one of the OMM
// forms, told by the file's first bytes.
class BulletinSets {
  public:
    BulletinSets(ChannelTable& channels, int channel) : channels_(channels), channel_(channel) {}
    // An OMM reader reads through this object, which therefore stays where it is.
    BulletinSets(const BulletinSets&) = delete;
    BulletinSets& operator=(const BulletinSets&) = delete;

    // The next set, or nothing at the end of the bulletin.
    std::optional<ElementSet> Next();

  private:
    std::optional<ElementSet> NextOfTwoLines();

    ChannelTable& channels_;
    int channel_;
    std::optional<BulletinFormat> format_;  // known once the first bytes are seen
    SetFinder finder_;
    std::optional<OmmReader> omm_;
};

// The fields of a set cut from its two element lines, under its name.
ElementSet CutSet(const FoundSet& found);

}  // namespace velmo
