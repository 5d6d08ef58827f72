// SPDX-License-Identifier: LGPL-2.1-or-later
// Turns WBMP data bytes into RGB pixels: one table row of eight ready-made
// pixels per possible byte, so a whole byte costs one 24-byte copy.
#pragma once

#include <glib.h>

#include <array>
#include <cstring>

namespace extrakit::wapimage {

inline constexpr int kPixelsPerByte = 8;
inline constexpr int kBytesPerPixel = 3;
inline constexpr int kExpandedByteSize = kPixelsPerByte * kBytesPerPixel;

using ExpandedByte = std::array<guchar, kExpandedByteSize>;

constexpr std::array<ExpandedByte, 256> make_expansion_table() {
    std::array<ExpandedByte, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        for (int column = 0; column < kPixelsPerByte; ++column) {
            // Bit 7 is the leftmost pixel; a set bit is white.
            const guchar value = (byte >> (7 - column)) & 1 ? 255 : 0;
            for (int sample = 0; sample < kBytesPerPixel; ++sample)
                table[byte][column * kBytesPerPixel + sample] = value;
        }
    return table;
}

inline constexpr std::array<ExpandedByte, 256> kExpansionTable = make_expansion_table();

static_assert(kExpansionTable[0x80][0] == 255 && kExpansionTable[0x80][3] == 0);
static_assert(kExpansionTable[0x01][21] == 255 && kExpansionTable[0x01][20] == 0);

// Writes `count` data bytes into `row` from column `x` on. The caller passes
// no more bytes than the row still needs, so only the last one can reach past
// `width`; its extra bits are dropped.
inline void expand_bytes(guchar* row, int x, int width, const guchar* data, guint count) {
    guchar* out = row + static_cast<gsize>(x) * kBytesPerPixel;
    const guint whole = MIN(count, static_cast<guint>((width - x) / kPixelsPerByte));
    for (guint i = 0; i < whole; ++i, out += kExpandedByteSize)
        std::memcpy(out, kExpansionTable[data[i]].data(), kExpandedByteSize);
    if (whole < count) {
        const int left = width - x - static_cast<int>(whole) * kPixelsPerByte;
        std::memcpy(out, kExpansionTable[data[whole]].data(),
                    static_cast<gsize>(left) * kBytesPerPixel);
    }
}

}  // namespace extrakit::wapimage
