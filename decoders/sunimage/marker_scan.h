// SPDX-License-Identifier: LGPL-2.1-or-later
// Finding the run-length marker 0x80 among literal bytes, sixteen at a time,
// so that literal stretches are copied in blocks.
#pragma once

#include <glib.h>

#include <bit>
#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace extrakit::sunimage {

// 0x80 0x00 stands for one 0x80, 0x80 n v for n + 1 copies of v; every other byte for itself.
constexpr guchar kRleMarker = 0x80;
// Runs up to this long are stored with one fixed 16-byte write.
constexpr std::size_t kShortRun = 16;

// How far ahead of the run-length loops the file is asked into the cache: a
// whole file handed over at once streams from memory, and the processor's
// own prefetching falls behind loops that step a few bytes at a time.
constexpr std::size_t kReadAhead = 2048;

// Bit i set exactly where byte i of these sixteen is a marker.
inline unsigned marker_mask(const guchar* sixteen_bytes) {
#ifdef __SSE2__
    // SSE2 is part of every x86-64: one compare finds all sixteen.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen_bytes));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(kRleMarker)))));
#else
    unsigned mask = 0;
    for (unsigned i = 0; i < 16; ++i) mask |= (sixteen_bytes[i] == kRleMarker ? 1u : 0u) << i;
    return mask;
#endif
}

// How many of these sixteen bytes come before the first marker (16 when none is one).
inline unsigned literals_before_marker(const guchar* sixteen_bytes) {
    return static_cast<unsigned>(std::countr_zero(marker_mask(sixteen_bytes) | 0x10000u));
}

}  // namespace extrakit::sunimage
