#pragma once

#include "elements/element_set.h"
#include "elements/orbit_constants.h"

namespace velmo {

class ChannelTable;
class Clock;

// Writes the 21-line report of an element set on an output channel, computing the
// derived values (epoch date, heights, age of data, period) at the points where they
// are written, so a failure of one leaves the lines before it. Today's date comes
// from the clock.
void WriteElementReport(ChannelTable& channels, int channel, const ElementSet& set,
                        const OrbitConstants& constants, Clock& clock);

}  // namespace velmo
