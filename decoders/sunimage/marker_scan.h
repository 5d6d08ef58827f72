// SPDX-License-Identifier: LGPL-2.1-or-later
// Finding the run-length marker 0x80 among sixteen bytes at once, so that
// literal stretches are copied in blocks. Two scans, both compiled wherever
// they can run: the portable loop is the reference and what other
// processors get; the run-length tiers are built once per scan (run_length.cc)
// and the kernel record picks one (kernels.cc).
#pragma once

#include <glib.h>

#include <bit>

#ifdef __x86_64__
#include <emmintrin.h>
#define EXTRAKIT_SSE2_SCAN 1
#endif

namespace extrakit::sunimage {

constexpr guchar kRleMarker = 0x80;

struct PortableScan {
    // Bit i set exactly where byte i of these sixteen is a marker.
    static unsigned marker_mask(const guchar* sixteen_bytes) {
        unsigned mask = 0;
        for (unsigned i = 0; i < 16; ++i) mask |= (sixteen_bytes[i] == kRleMarker ? 1u : 0u) << i;
        return mask;
    }
};

#ifdef EXTRAKIT_SSE2_SCAN
// SSE2 is part of every x86-64: one compare finds all sixteen.
struct Sse2Scan {
    static unsigned marker_mask(const guchar* sixteen_bytes) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen_bytes));
        return static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(kRleMarker)))));
    }
};
#endif

// How many of these sixteen bytes come before the first marker (16 when none is one).
template <class Scan>
unsigned literals_before_marker(const guchar* sixteen_bytes) {
    return static_cast<unsigned>(std::countr_zero(Scan::marker_mask(sixteen_bytes) | 0x10000u));
}

}  // namespace extrakit::sunimage
