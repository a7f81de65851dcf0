#pragma once

#include "channels/channel_table.h"
#include "platform/device_names.h"

namespace velmo {

// The channels of the extraction run under way, and where its reports go: the menus
// classify their destination setting as the run opens it, the command line says
// which of standard output or a file it opened.
struct RunChannels {
    ChannelHandle bulletin;
    ChannelHandle destination;
    Destination kind;

    int Bulletin() const { return bulletin.Number(); }
    int Output() const { return destination.Number(); }
};

}  // namespace velmo
