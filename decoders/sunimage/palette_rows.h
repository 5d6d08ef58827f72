// SPDX-License-Identifier: LGPL-2.1-or-later
// Colour-map rows: each byte of a file row indexes a colour map of 256
// entries, written out as packed RGB.
#pragma once

#include <glib.h>

#include <cstddef>

namespace extrakit::sunimage {

// The colour map twice, as each way of looking it up wants it.
struct ColourTables {
    // Red, green, blue and a spare that must be zero, so entries join by OR.
    guchar rgbx[256][4];
    // Red, green and blue planes.
    guchar planes[3][256];
};

// Sets entry `index` in both forms.
void set_colour(ColourTables& tables, int index, guchar red, guchar green, guchar blue);

using PaletteRowFunction = void (*)(const ColourTables& tables, const guchar* s, guchar* d,
                                    std::size_t width);

// Runs on any processor.
void palette_row_portable(const ColourTables& tables, const guchar* s, guchar* d,
                          std::size_t width);

// Eight entries at a time with one AVX2 gather; null where this build or this
// processor has no AVX2.
PaletteRowFunction palette_row_avx2();

// Sixty-four pixels at a time by AVX-512 byte permutes over the planes, held
// in registers; null without AVX-512 VBMI.
PaletteRowFunction palette_row_avx512();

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
bool is_grey_ramp(const ColourTables& tables);

}  // namespace extrakit::sunimage
