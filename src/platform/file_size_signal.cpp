/*
 * Sets SIGXFSZ to ignored for the whole process, discarding the previous disposition.
 */
#include "platform/file_size_signal.h"

#include <csignal>

namespace velmo {

void IgnoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace velmo
