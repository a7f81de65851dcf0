/*
 * Chooses at build time, from the compiler's sanitizer macros, whether the process ends through
 * the ordinary exit or through _exit.
 */
#include "platform/process_end.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace velmo {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool ChecksAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
constexpr bool ChecksAtExit = true;
#else
constexpr bool ChecksAtExit = false;
#endif
#else
constexpr bool ChecksAtExit = false;
#endif

}  // namespace

void EndProcess(int status) {
    if (ChecksAtExit)
        std::exit(status);
    // _exit leaves stdio buffers unwritten, so output still held there would be lost without this.
    std::fflush(nullptr);
    ::_exit(status);
}

}  // namespace velmo
