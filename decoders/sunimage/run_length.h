// SPDX-License-Identifier: LGPL-2.1-or-later
// The Sun raster run-length code, all of it: the grammar, the constants and
// the three tiers that decode it into rows.
//
// Grammar (kRleMarker is 0x80): 0x80 0x00 stands for one 0x80, 0x80 n v
// (n from 1 to 255) for n + 1 copies of v, every other byte for itself.
// Runs and escapes continue across rows and across the host's pieces.
//
// Tiers, fastest first; each hands over to the next where it must stop:
//  1. blocks: 64 input bytes at a time; the block's markers are found at
//     once and each code's place in the row follows from the codes before it
//     by one addition, so the processor decodes a block's codes side by side.
//     Needs kBlockInput bytes left, nothing pending and the row not full;
//     stops before a run that would pass the row's end.
//  2. whole codes: one code (at most 3 bytes) at a time; literal stretches
//     copied sixteen at a time up to the next marker, short runs stored with
//     one fixed 16-byte write, and runs that pass the row's end split over
//     the rows they fill.
//  3. bytes: one byte at a time through rle_state, for the last two bytes of
//     a piece and for a code that a piece's end cut in two.
// The tiers agree byte for byte: tests/sunimage/run_length_test.cc feeds
// random streams whole (all three), in pieces too short for a block (2 and
// 3) and a byte at a time (3 alone) against a reference decoder.
#pragma once

#include <glib.h>

#include <cstddef>

#include "marker_scan.h"

namespace extrakit::sunimage {

// rle_state between pieces; n + 1 (2 to 256) means a count n is in and its value byte pending.
constexpr guint32 kRleIdle = 0;    // nothing pending
constexpr guint32 kRleEscape = 1;  // 0x80 seen, count pending

// Runs up to this long are stored with one fixed 16-byte write.
constexpr std::size_t kShortRun = 16;
// Input bytes per block; a code that starts in a block may end up to two bytes after it.
constexpr std::size_t kBlockBytes = 64;
// Input a block may read: its literals are copied 16 bytes at a time.
constexpr std::size_t kBlockInput = kBlockBytes + 16;
// Bytes the row buffer must have past the row: 16-byte stores overhang the
// bytes they are for, and a block's literals are copied whole before the
// row's end is checked.
constexpr std::size_t kRowSlack = kBlockBytes + 16;
// How far ahead of the tiers the file is asked into the cache: a whole file
// handed over at once streams from memory, and the processor's own
// prefetching falls behind loops that step a few bytes at a time.
constexpr std::size_t kReadAhead = 2048;

// Where decoded bytes go: the row being assembled, and who takes it when full.
struct RowSink {
    guchar* row;            // row_bytes + kRowSlack bytes
    std::size_t row_bytes;  // at least 1
    // Takes the full row; false once no further row is wanted.
    bool (*row_full)(void* owner);
    void* owner;
};

// Decodes the run-length data from `in` to `end` into the sink's rows,
// starting at row position `row_got` with `rle_state` pending; both are the
// caller's between pieces and come back updated. Stops at `end` or when the
// sink wants no further row.
template <class Scan>
void decode_run_length(const RowSink& sink, std::size_t& row_got, guint32& rle_state,
                       const guchar* in, const guchar* end);
using RunLengthFunction = void (*)(const RowSink& sink, std::size_t& row_got, guint32& rle_state,
                                   const guchar* in, const guchar* end);

// Tier 1 alone, for its own test: decodes whole blocks from `in` into `row`
// at `got` while at least kBlockInput bytes are left and the row is not
// full; the bytes of `row` past `row_bytes` hold garbage afterwards. Stops
// with the row full, or before a code whose run would pass the row's end;
// returns where it stopped and advances `got`. Nothing is pending at either
// end: `in` points at the start of a code or at a literal.
template <class Scan>
const guchar* decode_run_length_blocks(const guchar* in, const guchar* end, guchar* row,
                                       std::size_t row_bytes, std::size_t& got);

}  // namespace extrakit::sunimage
