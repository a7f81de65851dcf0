/*
 * Builds the error stream over stderr, flushed after every write so that text without a line end
 * appears too.
 */
#include "app/error_stream.h"

#include <cstdio>

#include "platform/host_files.h"

namespace velmo {

ErrorStream StandardErrorStream() {
    return ErrorStream{[](std::string_view text) {
                           std::fwrite(text.data(), 1, text.size(), stderr);
                           std::fflush(stderr);
                       },
                       StandardErrorIsTerminal()};
}

}  // namespace velmo
