#pragma once

#include "console/channel_table.h"
#include "console/console.h"
#include "console/settings.h"
#include "console/stop_key_watch.h"
#include "platform/host.h"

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
