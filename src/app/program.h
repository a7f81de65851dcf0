#pragma once

#include <string>

#include "app/constants.h"
#include "app/settings.h"
#include "console/channel_table.h"
#include "console/console.h"
#include "elements/element_set.h"

namespace velmo {

class Clock;
class Printer;
class ProcessRunner;
class DosNames;
class Terminal;

// The host services the program runs on; tests replace each of them.
struct Host {
    Terminal& terminal;
    Clock& clock;
    Printer& printer;
    ProcessRunner& processes;
    DosNames& names;
};

// The whole state of one run of the program. Every operation receives it.
struct Program {
    explicit Program(Host services)
        : host(services),
          console(services.terminal),
          channels(console.screen, services.names, services.printer) {}

    Host host;
    Console console;
    ChannelTable channels;
    Settings settings;
    FoundFlags foundFlags;
    ElementSet elementSet;
    int reportChannel = 2;
    // Working copies of the physical constants, set at start-up.
    float earthGM = EarthGMConstant;
    float earthRadiusMiles = EarthRadiusMilesConstant;
    // The name typed after "O", kept until the next "O".
    std::string oneSatelliteName;
};

}  // namespace velmo
