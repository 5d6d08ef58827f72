// SPDX-License-Identifier: LGPL-2.1-or-later
// Row kernels: one file row into image pixels, where a processor's vector
// instructions pay. Each kernel has a portable form, the reference, compiled
// on every processor; the x86-64 forms beside it are built for their
// instruction sets whatever the compiler's baseline, and only kernels.cc
// decides which may run.
#pragma once

#include <glib.h>

#include <cstddef>

#if defined(__x86_64__) && defined(__GNUC__)
#define EXTRAKIT_X86_KERNELS 1
#endif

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

// Whether every entry of the table is its own index in red, green and blue.
bool is_grey_ramp(const ColourTables& tables);

// Colour-map rows: each byte indexes the table; `d` gets packed RGB.
using PaletteRowFunction = void (*)(const ColourTables& tables, const guchar* s, guchar* d,
                                    std::size_t width);
// Grey rows, for a table that maps every index to itself: each byte becomes
// three equal ones, with no lookup.
using GreyRowFunction = void (*)(const guchar* s, guchar* d, std::size_t width);
// 24-bit rows: blue, green, red in the file; red, green, blue in the image.
using BgrRowFunction = void (*)(const guchar* s, guchar* d, std::size_t width);

void palette_row_portable(const ColourTables& tables, const guchar* s, guchar* d,
                          std::size_t width);
void grey_row_portable(const guchar* s, guchar* d, std::size_t width);
void bgr_row_portable(const guchar* s, guchar* d, std::size_t width);

#ifdef EXTRAKIT_X86_KERNELS
// Eight entries at a time with one AVX2 gather.
void palette_row_avx2(const ColourTables& tables, const guchar* s, guchar* d, std::size_t width);
// Sixty-four pixels at a time by AVX-512 VBMI byte permutes over the planes,
// held in registers.
void palette_row_avx512(const ColourTables& tables, const guchar* s, guchar* d, std::size_t width);
// Sixteen pixels with three SSSE3 byte shuffles.
void grey_row_ssse3(const guchar* s, guchar* d, std::size_t width);
// The portable loop, which GCC turns into pshufb once SSSE3 is allowed.
void bgr_row_ssse3(const guchar* s, guchar* d, std::size_t width);
#endif

}  // namespace extrakit::sunimage
