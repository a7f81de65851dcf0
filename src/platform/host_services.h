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

class Terminal;

// The real host services of both front ends but the terminal, which each brings: the
// menus take the user's, the command line one that shows nothing. They are made before
// the terminal, so that a current directory the host cannot read ends the program while
// the terminal is still the shell's.
class HostServices {
  public:
    // Throws Failure when the current directory cannot be read.
    HostServices();

    Host On(Terminal& terminal) {
        return Host{terminal, clock_, printer_, processes_, drive_, names_, http_};
    }

  private:
    SystemClock clock_;
    LpPrinter printer_;
    PtyProcessRunner processes_;
    HostDrive drive_;
    DosNames names_;
    CurlHttpClient http_;
};

}  // namespace velmo
