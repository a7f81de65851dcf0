#pragma once

#include <optional>

#include "elements/element_set.h"
#include "elements/set_finder.h"

namespace velmo {

class ChannelTable;

// The element sets of the bulletin open on a channel, in bulletin order, each with
// its own name as SatelliteName. Lines that belong to no set are passed over
// without a word.
class BulletinSets {
  public:
    BulletinSets(ChannelTable& channels, int channel) : channels_(channels), channel_(channel) {}

    // The next set, or nothing at the end of the bulletin.
    std::optional<ElementSet> Next();

  private:
    ChannelTable& channels_;
    int channel_;
    SetFinder finder_;
};

// The fields of a set cut from its two element lines, under its name.
ElementSet CutSet(const FoundSet& found);

}  // namespace velmo
