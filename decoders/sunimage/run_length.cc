// SPDX-License-Identifier: LGPL-2.1-or-later
// The three run-length tiers (see run_length.h), built once per marker scan.
#include "run_length.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace extrakit::sunimage {
namespace {

// Bit i set where block byte i is a marker.
template <class Scan>
std::uint64_t block_markers(const guchar* block) {
    std::uint64_t markers = 0;
    for (std::size_t at = 0; at < kBlockBytes; at += 16)
        markers |= static_cast<std::uint64_t>(Scan::marker_mask(block + at)) << at;
    return markers;
}

// Copies `count` literals (perhaps none); the 16-byte stores may write up to
// 16 bytes past them.
void copy_literals(guchar* to, const guchar* from, std::size_t count) {
    std::memcpy(to, from, 16);
    for (std::size_t at = 16; at < count; at += 16) std::memcpy(to + at, from + at, 16);
}

// The row position, and whether the sink wants further rows.
struct RowPlace {
    std::size_t got;
    bool more_rows;
};

// Stores `count` copies of `value`, handing each row it fills to the sink.
RowPlace store_run(const RowSink& sink, RowPlace at, guchar value, std::size_t count) {
    while (count > 0 && at.more_rows) {
        const std::size_t n = std::min(sink.row_bytes - at.got, count);
        std::memset(sink.row + at.got, value, n);
        at.got += n;
        count -= n;
        if (at.got == sink.row_bytes) at = {0, sink.row_full(sink.owner)};
    }
    return at;
}

// Where a tier stopped: its next input byte and the row position.
struct Stop {
    const guchar* in;
    RowPlace at;
};

// Tier 2, with tier 1 for the bulk: while a whole code is left and nothing
// is pending. Stops with fewer than 3 bytes left or no further row wanted.
// The position is a value of its own, never in memory that the row's
// stores might reach, so it stays in a register.
template <class Scan>
Stop decode_whole_codes(const RowSink& sink, RowPlace at, const guchar* in,
                        const guchar* const end) {
    guchar* const row = sink.row;
    const std::size_t row_bytes = sink.row_bytes;
    const auto end_row_if_full = [&] {
        if (at.got == row_bytes) at = {0, sink.row_full(sink.owner)};
    };
    while (at.more_rows && end - in >= 3) {
        if (static_cast<std::size_t>(end - in) >= kBlockInput) {
            in = decode_run_length_blocks<Scan>(in, end, row, row_bytes, at.got);
            if (at.got == row_bytes) {
                end_row_if_full();
                continue;
            }
        }
        if (in[0] == kRleMarker) {
            const std::size_t count = in[1] + std::size_t{1};
            if (in[1] == 0) {
                row[at.got++] = kRleMarker;
                in += 2;
            } else if (count <= kShortRun && row_bytes - at.got >= kShortRun) {
                // Short runs, as dithered pictures give, are most codes: one
                // fixed-size store each, the bytes past the run overwritten later.
                std::memset(row + at.got, in[2], kShortRun);
                at.got += count;
                in += 3;
            } else {
                at = store_run(sink, at, in[2], count);
                in += 3;
                continue;
            }
        } else if (end - in >= 16 && row_bytes - at.got >= 16) {
            // Long literal stretches (photographs at 24 and 32 bits) go
            // sixteen at a time. Stepping by a constant while no marker is in
            // sight lets the processor load ahead instead of waiting for
            // each count.
            while (end - in >= 32 && row_bytes - at.got >= 32 &&
                   literals_before_marker<Scan>(in) == 16) {
                __builtin_prefetch(in + kReadAhead);
                std::memcpy(row + at.got, in, 16);
                at.got += 16;
                in += 16;
            }
            // All sixteen go in; bytes from the marker on are overwritten later.
            std::memcpy(row + at.got, in, 16);
            const unsigned n = literals_before_marker<Scan>(in);
            at.got += n;
            in += n;
        } else {
            row[at.got++] = *in++;
        }
        end_row_if_full();
    }
    return {in, at};
}

}  // namespace

template <class Scan>
const guchar* decode_run_length_blocks(const guchar* in, const guchar* end, guchar* row,
                                       std::size_t row_bytes, std::size_t& got) {
    while (static_cast<std::size_t>(end - in) >= kBlockInput && got < row_bytes) {
        __builtin_prefetch(in + kReadAhead);
        std::uint64_t markers = block_markers<Scan>(in);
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

template <class Scan>
void decode_run_length(const RowSink& sink, std::size_t& row_got, guint32& rle_state,
                       const guchar* in, const guchar* const end) {
    // The caller keeps these between pieces; within one they live here.
    RowPlace at = {row_got, true};
    guint32 state = rle_state;
    while (in < end && at.more_rows) {
        if (state == kRleIdle && end - in >= 3) {
            const Stop stop = decode_whole_codes<Scan>(sink, at, in, end);
            in = stop.in;
            at = stop.at;
            continue;
        }
        // Tier 3.
        const guchar byte = *in++;
        if (state == kRleIdle) {
            if (byte == kRleMarker)
                state = kRleEscape;
            else
                at = store_run(sink, at, byte, 1);
        } else if (state == kRleEscape) {
            state = byte == 0 ? kRleIdle : static_cast<guint32>(byte) + 1;
            if (byte == 0) at = store_run(sink, at, kRleMarker, 1);
        } else {
            const std::size_t count = state;
            state = kRleIdle;
            at = store_run(sink, at, byte, count);
        }
    }
    row_got = at.got;
    rle_state = state;
}

template void decode_run_length<PortableScan>(const RowSink&, std::size_t&, guint32&, const guchar*,
                                              const guchar*);
template const guchar* decode_run_length_blocks<PortableScan>(const guchar*, const guchar*, guchar*,
                                                              std::size_t, std::size_t&);
#ifdef EXTRAKIT_SSE2_SCAN
template void decode_run_length<Sse2Scan>(const RowSink&, std::size_t&, guint32&, const guchar*,
                                          const guchar*);
template const guchar* decode_run_length_blocks<Sse2Scan>(const guchar*, const guchar*, guchar*,
                                                          std::size_t, std::size_t&);
#endif

}  // namespace extrakit::sunimage
