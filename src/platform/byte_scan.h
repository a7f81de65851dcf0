#pragma once

// Finding where a run of bytes ends in lines too short for a library call to pay:
// sixteen bytes compared at a time where the processor can, one at a time after.

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmo {

namespace byte_scan_detail {

template <char... Bytes>
constexpr bool IsOneOf(char c) {
    return ((c == Bytes) || ...);
}

#if defined(__SSE2__)
// Bit i set where byte i of the sixteen at `from` is one of `Bytes`.
template <char... Bytes>
unsigned MatchMask(const char* from) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    __m128i match = _mm_setzero_si128();
    ((match = _mm_or_si128(match, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Bytes)))), ...);
    return static_cast<unsigned>(_mm_movemask_epi8(match));
}
#endif

}  // namespace byte_scan_detail

// The first place from `at` holding one of `Bytes`; text.size() when there is none.
template <char... Bytes>
size_t FindFirstOf(std::string_view text, size_t at) {
#if defined(__SSE2__)
    for (; at + 16 <= text.size(); at += 16) {
        if (unsigned found = byte_scan_detail::MatchMask<Bytes...>(text.data() + at); found != 0)
            return at + static_cast<size_t>(__builtin_ctz(found));
    }
#endif
    while (at < text.size() && !byte_scan_detail::IsOneOf<Bytes...>(text[at]))
        ++at;
    return at;
}

// The first place from `at` holding none of `Bytes`; text.size() when there is none.
template <char... Bytes>
size_t FindFirstNotOf(std::string_view text, size_t at) {
#if defined(__SSE2__)
    for (; at + 16 <= text.size(); at += 16) {
        unsigned others = ~byte_scan_detail::MatchMask<Bytes...>(text.data() + at) & 0xFFFFu;
        if (others != 0)
            return at + static_cast<size_t>(__builtin_ctz(others));
    }
#endif
    while (at < text.size() && byte_scan_detail::IsOneOf<Bytes...>(text[at]))
        ++at;
    return at;
}

}  // namespace velmo
