#pragma once

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The next of two characters in [from, end), or end: eight characters at a
// time where the processor allows, as the C library's memchr does for bytes.
// Scans of large pages for a few characters spend most of their time here.
inline const char16_t* FindEither(const char16_t* from, const char16_t* end, char16_t a, char16_t b) {
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
    const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
    for (; end - from >= 8; from += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi16(chars, wantA), _mm_cmpeq_epi16(chars, wantB));
        if (const int mask = _mm_movemask_epi8(hits); mask != 0)
            return from + std::countr_zero(static_cast<unsigned>(mask)) / 2;
    }
#endif
    for (; from < end; ++from) {
        if (*from == a || *from == b)
            return from;
    }
    return end;
}

inline const char16_t* FindChar(const char16_t* from, const char16_t* end, char16_t c) {
    return FindEither(from, end, c, c);
}
