// SPDX-License-Identifier: LGPL-2.1-or-later
#include "run_length_blocks.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "marker_scan.h"

namespace extrakit::sunimage {
namespace {

// Bit i set where block byte i is a marker.
std::uint64_t block_markers(const guchar* block) {
    std::uint64_t markers = 0;
    for (std::size_t at = 0; at < kBlockBytes; at += 16)
        markers |= static_cast<std::uint64_t>(marker_mask(block + at)) << at;
    return markers;
}

// Copies `count` literals (perhaps none); the 16-byte stores may write up to
// 16 bytes past them.
void copy_literals(guchar* to, const guchar* from, std::size_t count) {
    std::memcpy(to, from, 16);
    for (std::size_t at = 16; at < count; at += 16) std::memcpy(to + at, from + at, 16);
}

}  // namespace

const guchar* decode_run_length_blocks(const guchar* in, const guchar* end, guchar* row,
                                       std::size_t row_bytes, std::size_t& got) {
    while (static_cast<std::size_t>(end - in) >= kBlockInput && got < row_bytes) {
        __builtin_prefetch(in + kReadAhead);
        std::uint64_t markers = block_markers(in);
        // Output place of input byte i of the block is i + shift; escapes and
        // runs of two make shift fall below got, so it is added to i first.
        auto shift = static_cast<std::ptrdiff_t>(got);
        const auto output = [&](std::size_t offset) {
            return row + (shift + static_cast<std::ptrdiff_t>(offset));
        };
        std::size_t literals_from = 0;  // block offset where pending literals start
        // Literals up to `to_offset` are in; stops the block when they fill the row.
        const auto row_filled_by_literals = [&](std::size_t to_offset) {
            return static_cast<std::size_t>(shift) + to_offset >= row_bytes;
        };
        while (markers != 0) {
            const auto at = static_cast<std::size_t>(std::countr_zero(markers));
            markers &= markers - 1;
            if (at < literals_from) continue;  // a count or value that happens to be 0x80
            // Copied even when there are none: a branch on it would be a guess.
            copy_literals(output(literals_from), in + literals_from, at - literals_from);
            if (row_filled_by_literals(at)) {
                got = row_bytes;
                return in + (row_bytes - static_cast<std::size_t>(shift));
            }
            const std::size_t count = in[at + 1] + std::size_t{1};
            guchar* const to = output(at);
            if (count > row_bytes - static_cast<std::size_t>(to - row)) {
                got = static_cast<std::size_t>(to - row);  // the caller splits the run
                return in + at;
            }
            // 0x80 0x00 stands for one 0x80; 0x80 n v for n + 1 copies of v.
            const bool escape = in[at + 1] == 0;
            const guchar value = escape ? kRleMarker : in[at + 2];
            const std::size_t length = escape ? 2 : 3;
            // Eight copies by one multiplication, stored twice: fewer steps
            // than a vector broadcast.
            const std::uint64_t eight = value * std::uint64_t{0x0101010101010101};
            std::memcpy(to, &eight, 8);
            std::memcpy(to + 8, &eight, 8);
            if (count > kShortRun) [[unlikely]] {
                for (std::size_t done = 16; done < count; done += 16) {
                    std::memcpy(to + done, &eight, 8);
                    std::memcpy(to + done + 8, &eight, 8);
                }
            }
            shift += static_cast<std::ptrdiff_t>(count) - static_cast<std::ptrdiff_t>(length);
            literals_from = at + length;
        }
        if (literals_from < kBlockBytes) {
            copy_literals(output(literals_from), in + literals_from, kBlockBytes - literals_from);
            literals_from = kBlockBytes;
            if (row_filled_by_literals(kBlockBytes)) {
                got = row_bytes;
                return in + (row_bytes - static_cast<std::size_t>(shift));
            }
        }
        in += literals_from;
        got = static_cast<std::size_t>(shift) + literals_from;
    }
    return in;
}

}  // namespace extrakit::sunimage
