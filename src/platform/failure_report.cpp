/*
 * Writes one prefixed line and flushes it at once.
 */
#include "platform/failure_report.h"

#include <unistd.h>

#include <cstdio>

namespace velmo {

void ReportFailureLine(std::string_view line) {
    if (::isatty(STDERR_FILENO))
        return;
    // The view need not end in NUL, so its length is passed.
    std::fprintf(stderr, "velmo: %.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

}  // namespace velmo
