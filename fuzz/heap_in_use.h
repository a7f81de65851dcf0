#pragma once

#include <malloc.h>

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMO_HEAP_OF_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELMO_HEAP_OF_SANITIZER 1
#endif

// GCC ships no allocator header of its sanitizer, though its run-time library has the
// call; clang's header is used where it is there.
#if defined(VELMO_HEAP_OF_SANITIZER)
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

namespace velmo::fuzzing {

// The bytes the program holds on the heap now, as its allocator counts them: the
// sanitizer's when it stands in for malloc, else the C library's.
inline size_t HeapInUse() {
#if defined(VELMO_HEAP_OF_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace velmo::fuzzing
