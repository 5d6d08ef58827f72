// SPDX-License-Identifier: LGPL-2.1-or-later
// Run-length decoding 64 input bytes at a time, for files of many short
// codes (dithered, noisy or finely patterned pictures). The markers of a
// block are found at once, and each code's place in the row follows from the
// codes before it by one addition, so the processor decodes a block's codes
// side by side instead of guessing, code after code, whether a code or a
// literal comes next.
#pragma once

#include <glib.h>

#include <cstddef>

namespace extrakit::sunimage {

// Input bytes per block; a code that starts in a block may end up to two bytes after it.
constexpr std::size_t kBlockBytes = 64;
// Input a block may read: its literals are copied 16 bytes at a time.
constexpr std::size_t kBlockInput = kBlockBytes + 16;
// Bytes the row buffer must have past the row: 16-byte stores overhang the
// bytes they are for, and a block's literals are copied whole before the
// row's end is checked.
constexpr std::size_t kRowSlack = kBlockBytes + 16;

// Decodes whole blocks from `in` into `row` at `got` while at least
// kBlockInput bytes are left and the row is not full; `row` has kRowSlack
// bytes past `row_bytes`, which hold garbage afterwards. Stops with the row
// full, or before a code whose run would pass the row's end, which the
// caller stores; returns where it stopped and advances `got`. Nothing is
// pending at either end: `in` points at the start of a code or at a literal.
const guchar* decode_run_length_blocks(const guchar* in, const guchar* end, guchar* row,
                                       std::size_t row_bytes, std::size_t& got);

}  // namespace extrakit::sunimage
