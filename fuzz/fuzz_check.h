#pragma once

#include <cstdio>
#include <cstdlib>

namespace velmo::fuzzing {

// A broken promise of the program: says which and aborts, so libFuzzer keeps the
// input that broke it.
inline void Require(bool holds, const char* promise) {
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\n", promise);
    std::abort();
}

}  // namespace velmo::fuzzing
