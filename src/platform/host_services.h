#pragma once

#include <filesystem>

#include "platform/dos_names.h"
#include "platform/host.h"
#include "platform/host_drive.h"
#include "platform/lp_printer.h"
#include "platform/pty_process_runner.h"
#include "platform/system_clock.h"

namespace velmo {

// The host's own services for either front end, which brings its terminal: the
// menus the real one, the command runs one that shows nothing. Drive C is the root
// folder; the names start in the current directory given.
struct HostServices {
    explicit HostServices(const std::filesystem::path& currentDirectory)
        : names(drive, "/", currentDirectory) {}
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    Host With(Terminal& terminal) {
        return Host{terminal, clock, printer, processes, drive, names};
    }

    SystemClock clock;
    LpPrinter printer;
    PtyProcessRunner processes;
    HostDrive drive;
    DosNames names;
};

}  // namespace velmo
