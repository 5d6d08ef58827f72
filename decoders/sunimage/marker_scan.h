// SPDX-License-Identifier: LGPL-2.1-or-later
// Finding the run-length marker 0x80 among literal bytes, sixteen at a time,
// so that literal stretches are copied in blocks.
#pragma once

#include <glib.h>

#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace extrakit::sunimage {

// The high bit of each of these eight bytes (in file order, lowest first)
// that is a run-length marker, and perhaps of bytes after the first marker.
// XOR turns a marker into a zero byte; the borrow trick flags the first zero
// byte exactly.
inline std::uint64_t marker_bits(const guchar* eight_bytes) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, eight_bytes, 8);
    if constexpr (std::endian::native == std::endian::big) eight = __builtin_bswap64(eight);
    const std::uint64_t x = eight ^ 0x8080808080808080u;
    return (x - 0x0101010101010101u) & ~x & 0x8080808080808080u;
}

// How many of these sixteen bytes come before the first marker (16 when none is one).
inline unsigned literals_before_marker(const guchar* sixteen_bytes) {
#ifdef __SSE2__
    // SSE2 is part of every x86-64: one compare finds all sixteen.
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sixteen_bytes));
    const auto markers = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80)))));
    return static_cast<unsigned>(std::countr_zero(markers | 0x10000u));
#else
    const std::uint64_t low = marker_bits(sixteen_bytes);
    if (low != 0) return static_cast<unsigned>(std::countr_zero(low)) / 8;
    const std::uint64_t high = marker_bits(sixteen_bytes + 8);
    return high == 0 ? 16 : 8 + static_cast<unsigned>(std::countr_zero(high)) / 8;
#endif
}

}  // namespace extrakit::sunimage
