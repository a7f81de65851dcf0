#pragma once

#include "channels/channel_table.h"
#include "console/run_channels.h"
#include "console/settings.h"
#include "platform/host.h"
#include "screen/console.h"
#include "screen/stop_key_watch.h"

namespace velmo {

// The whole state of one run of the program: the host services, the screen and the
// keyboard, the channels, the run under way and the settings. Every operation receives it.
struct Program {
    explicit Program(Host services)
        : host(services),
          console(services.terminal),
          channels(console.screen, services.names, services.printer, services.ends) {}

    Host host;
    Console console;
    ChannelTable channels;
    RunChannels run;  // after the table, which it closes channels of
    Settings settings;
    StopKeyWatch stopKeys;
};

}  // namespace velmo
