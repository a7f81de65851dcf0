#include "elements/element_report.h"

#include <string>
#include <string_view>

#include "channels/channel_table.h"
#include "elements/element_report_block.h"
#include "elements/element_report_layout.h"
#include "elements/element_report_values.h"
#include "elements/element_report_walk.h"

namespace velmo {

namespace {

// Hands the walk's texts, blanks and line ends to a channel one by one, so that the
// channel's own rules (the screen's fit rule and wrapping, the printer's line width)
// apply to each.
struct ChannelSink {
    ChannelTable& channels;
    int channel;

    void Text(std::string_view text) { channels.WriteText(channel, text); }
    void Blanks(int count) {
        if (count > 0)
            channels.WriteBlanks(channel, count);
    }
    void EndLine() { channels.EndLine(channel); }
};

}  // namespace

void WriteElementReport(ChannelTable& channels, int channel, const ElementSet& set,
                        const OrbitConstants& constants, ReportClock& clock) {
    const ChannelTable::LineBlock block = channels.WholeLineBlock(channel);
    if (block.Text() == nullptr) {
        WriteElementReportByItems(channels, channel, set, constants, clock);
        return;
    }
    AppendElementReport(*block.Text(), set, constants, clock, block.LineEnd());
}

void WriteElementReportByItems(ChannelTable& channels, int channel, const ElementSet& set,
                               const OrbitConstants& constants, ReportClock& clock) {
    ChannelSink sink{channels, channel};
    ReportValues values(set, constants, clock);
    ReportWalk<ChannelSink> walk(sink, set, values);
    walk.WalkAll();
}

}  // namespace velmo
