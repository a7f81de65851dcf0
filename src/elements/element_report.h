#pragma once

#include "elements/element_set.h"
#include "elements/orbit_constants.h"

namespace velmo {

class ChannelTable;
class ReportClock;

// Writes the 21-line report of an element set on an output channel, computing the
// derived values (epoch date, heights, age of data, period) at the points where they
// are written, so a failure of one leaves the lines before it. Today's date comes
// from the clock. Every writer works from the one layout (element_report_layout.h)
// and writes the same bytes, line ends aside: on a disk file or standard output the
// report is laid out straight into the channel's block (AppendElementReport); on
// the screen and the printer it is written item by item, so that their line-width
// rules apply.
void WriteElementReport(ChannelTable& channels, int channel, const ElementSet& set,
                        const OrbitConstants& constants, ReportClock& clock);

// The report item by item through the channel's text, blank and line-end writers,
// whatever the channel.
void WriteElementReportByItems(ChannelTable& channels, int channel, const ElementSet& set,
                               const OrbitConstants& constants, ReportClock& clock);

}  // namespace velmo
