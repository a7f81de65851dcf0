#pragma once

#include "elements/element_set.h"

namespace velmo {

class ChannelTable;

// Reads element lines 1 and 2 of a set from the open bulletin channel, one text
// field each, and cuts them into the set; SatelliteName is left alone. The end of
// the bulletin fails as any read past the end does.
void ReadElementLines(ChannelTable& channels, int channel, ElementSet& set);

}  // namespace velmo
