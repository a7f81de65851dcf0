#pragma once

#include "channels/channel_table.h"
#include "console/settings.h"
#include "platform/host.h"
#include "screen/console.h"
#include "screen/stop_key_watch.h"

namespace velmo {

// The whole state of one run of the program: the host services, the screen and the
// keyboard, the channels and the settings. Every operation receives it.
struct Program {
    explicit Program(Host services)
        : host(services),
          console(services.terminal),
          channels(console.screen, services.names, services.printer, services.ends) {}

    Host host;
    Console console;
    ChannelTable channels;
    Settings settings;
    StopKeyWatch stopKeys;
};

}  // namespace velmo
