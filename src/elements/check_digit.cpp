#include "elements/check_digit.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velmo {

namespace {

// What a character counts: a digit its value, a minus sign 1, anything else 0.
unsigned CheckValue(char c) {
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    return digit < 10 ? digit : static_cast<unsigned>(c == '-');
}

}  // namespace

int ComputedCheckDigit(std::string_view line) {
    // A scripted run checks both lines of every set it writes: sixteen columns are
    // summed at a time where the processor can, the rest one by one.
    line = line.substr(0, CheckDigitColumn - 1);
    unsigned sum = 0;
    size_t at = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    const __m128i minus = _mm_set1_epi8('-');
    const __m128i one = _mm_set1_epi8(1);
    __m128i sums = _mm_setzero_si128();
    for (; line.size() - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + at));
        const __m128i digits = _mm_sub_epi8(bytes, zero);
        // A digit's value is at most 9 as an unsigned byte; every other byte is more.
        const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digits, nine), digits);
        const __m128i values = _mm_or_si128(_mm_and_si128(digits, isDigit),
                                            _mm_and_si128(_mm_cmpeq_epi8(bytes, minus), one));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(values, _mm_setzero_si128()));
    }
    sum = static_cast<unsigned>(_mm_cvtsi128_si32(sums) +
                                _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
#endif
    for (; at < line.size(); ++at)
        sum += CheckValue(line[at]);
    return static_cast<int>(sum % 10);
}
LineCheck CheckElementLine(std::string_view line) {
    LineCheck check;
    check.computed = ComputedCheckDigit(line);
    if (line.size() >= CheckDigitColumn) {
        const char digit = line[CheckDigitColumn - 1];
        if (digit >= '0' && digit <= '9')
            check.given = digit - '0';
    }
    return check;
}

std::string CheckFaultText(int lineNumber, const LineCheck& check) {
    const std::string line = "line " + std::to_string(lineNumber);
    const std::string computed = ", computed " + std::to_string(check.computed);
    if (!check.given)
        return line + " has no check digit" + computed;
    return line + " check digit " + std::to_string(*check.given) + computed;
}

}  // namespace velmo
