// SPDX-License-Identifier: LGPL-2.1-or-later
// Finding the run-length marker 0x80 among literal bytes, eight at a time in
// one 64-bit word, so that literal stretches are copied in blocks.
#pragma once

#include <glib.h>

#include <bit>
#include <cstdint>
#include <cstring>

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

// How many of these eight bytes come before the first marker (8 when none is one).
inline unsigned literals_before_marker(const guchar* eight_bytes) {
    const std::uint64_t markers = marker_bits(eight_bytes);
    return markers == 0 ? 8 : static_cast<unsigned>(std::countr_zero(markers)) / 8;
}

}  // namespace extrakit::sunimage
