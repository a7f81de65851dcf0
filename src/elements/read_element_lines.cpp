#include "elements/read_element_lines.h"

#include <string>

#include "console/channel_table.h"
#include "elements/element_lines.h"

namespace velmo {

void ReadElementLines(ChannelTable& channels, int channel, ElementSet& set) {
    CutLineOne(channels.ReadTextFieldView(channel), set);
    CutLineTwo(channels.ReadTextFieldView(channel), set);
}

}  // namespace velmo
