// SPDX-License-Identifier: LGPL-2.1-or-later
// Colour-map rows: each byte of a file row indexes a table of 256 entries of
// four bytes (red, green, blue and a spare that must be zero, so that entries
// can be joined by OR), written out as packed RGB.
#pragma once

#include <glib.h>

#include <cstddef>

namespace extrakit::sunimage {

using PaletteTable = guchar[256][4];
using PaletteRowFunction = void (*)(const PaletteTable& palette, const guchar* s, guchar* d,
                                    std::size_t width);

// Runs on any processor.
void palette_row_portable(const PaletteTable& palette, const guchar* s, guchar* d,
                          std::size_t width);

// Eight entries at a time with one AVX2 gather; null where this build or this
// processor has no AVX2.
PaletteRowFunction palette_row_avx2();

// The fastest of the above for this processor, chosen once when the module loads.
extern const PaletteRowFunction palette_row;

// Grey rows, for a table that maps every index to itself: each byte becomes
// three equal ones, with no lookup.
using GreyRowFunction = void (*)(const guchar* s, guchar* d, std::size_t width);
void grey_row_portable(const guchar* s, guchar* d, std::size_t width);
// Sixteen pixels with three SSSE3 byte shuffles; null without SSSE3.
GreyRowFunction grey_row_ssse3();
extern const GreyRowFunction grey_row;

// Whether every entry of the table is its own index in red, green and blue.
bool is_grey_ramp(const PaletteTable& palette);

}  // namespace extrakit::sunimage
