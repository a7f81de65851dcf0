#pragma once

#include <filesystem>

#include "platform/curl_http_client.h"
#include "platform/dos_names.h"
#include "platform/host.h"
#include "platform/host_drive.h"
#include "platform/lp_printer.h"
#include "platform/pty_process_runner.h"
#include "platform/system_clock.h"

namespace velmo {

class EndCheck;
class Terminal;

// The real host services of both front ends but the terminal and the end check, which
// each brings: the menus take the user's terminal, which also answers the check; the
// command line a terminal that shows nothing and RunSignals. They are made before the
// terminal is first used, so that a current directory the host cannot read ends the
// program while the terminal is still the shell's.
class HostServices {
  public:
    // Throws Failure when the current directory cannot be read.
    explicit HostServices(EndCheck& ends);

    Host On(Terminal& terminal) {
        return Host{terminal, clock_, printer_, processes_, drive_, names_, http_, ends_};
    }

  private:
    EndCheck& ends_;
    SystemClock clock_;
    LpPrinter printer_;
    PtyProcessRunner processes_;
    HostDrive drive_;
    DosNames names_;
    CurlHttpClient http_;
};

}  // namespace velmo
