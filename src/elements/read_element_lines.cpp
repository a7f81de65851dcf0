#include "elements/read_element_lines.h"

#include <string>

#include "console/channel_table.h"
#include "elements/element_lines.h"

namespace velmo {

void ReadElementLines(ChannelTable& channels, int channel, ElementSet& set) {
    std::string lineOne = channels.ReadTextField(channel);
    CutLineOne(lineOne, set);
    std::string lineTwo = channels.ReadTextField(channel);
    CutLineTwo(lineTwo, set);
}

}  // namespace velmo
