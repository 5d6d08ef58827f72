// SPDX-License-Identifier: LGPL-2.1-or-later
#include "row_kernels.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#ifdef EXTRAKIT_X86_KERNELS
#include <immintrin.h>
#endif

namespace extrakit::sunimage {

void set_colour(ColourTables& tables, int index, guchar red, guchar green, guchar blue) {
    guchar* entry = tables.rgbx[index];
    entry[0] = red;
    entry[1] = green;
    entry[2] = blue;
    entry[3] = 0;
    tables.planes[0][index] = red;
    tables.planes[1][index] = green;
    tables.planes[2][index] = blue;
}

void palette_row_portable(const ColourTables& tables, const guchar* __restrict s,
                          guchar* __restrict d, std::size_t width) {
    if (width == 0) return;
    const auto& palette = tables.rgbx;
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Four pixels packed into 12 bytes take two stores instead of four.
        const auto entry = [&](std::size_t at) {
            std::uint32_t rgb0;
            std::memcpy(&rgb0, palette[s[at]], 4);
            return std::uint64_t{rgb0};
        };
        for (; i + 4 <= width; i += 4) {
            const std::uint64_t third = entry(i + 2);
            const std::uint64_t first8 = entry(i) | entry(i + 1) << 24 | third << 48;
            const auto last4 = static_cast<std::uint32_t>(third >> 16 | entry(i + 3) << 8);
            std::memcpy(d + 3 * i, &first8, 8);
            std::memcpy(d + 3 * i + 8, &last4, 4);
        }
        if (i == width) return;
    }
    // Four-byte stores overlap the next pixel, which overwrites the spare byte.
    for (; i + 1 < width; ++i) std::memcpy(d + 3 * i, palette[s[i]], 4);
    std::memcpy(d + 3 * i, palette[s[i]], 3);
}

void grey_row_portable(const guchar* __restrict s, guchar* __restrict d, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        d[3 * i] = s[i];
        d[3 * i + 1] = s[i];
        d[3 * i + 2] = s[i];
    }
}

namespace {

// Written once for both 24-bit kernels: each compiles it for its own instruction set.
[[gnu::always_inline]] inline void swap_blue_red(const guchar* __restrict s, guchar* __restrict d,
                                                 std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        d[3 * i] = s[3 * i + 2];
        d[3 * i + 1] = s[3 * i + 1];
        d[3 * i + 2] = s[3 * i];
    }
}

}  // namespace

// x86-64's baseline has no byte shuffle, so GCC keeps this loop scalar here.
void bgr_row_portable(const guchar* __restrict s, guchar* __restrict d, std::size_t width) {
    swap_blue_red(s, d, width);
}

bool is_grey_ramp(const ColourTables& tables) {
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            if (tables.rgbx[i][c] != i) return false;
    return true;
}

#ifdef EXTRAKIT_X86_KERNELS

__attribute__((target("avx2"))) void palette_row_avx2(const ColourTables& tables,
                                                      const guchar* __restrict s,
                                                      guchar* __restrict d, std::size_t width) {
    // Within each half: the three colour bytes of its four entries, packed.
    const __m256i pack_half =
        _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6,
                         8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    // The two halves' 12 bytes joined into the first 24.
    const __m256i join_halves = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    const auto* table = reinterpret_cast<const int*>(tables.rgbx);
    std::size_t i = 0;
    // Each step stores 32 bytes for 8 pixels' 24; the next step overwrites
    // the rest, and the portable loop takes the last pixels, so no store
    // passes the row's end.
    for (; i + 11 <= width; i += 8) {
        const __m128i indexes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i));
        const __m256i entries = _mm256_i32gather_epi32(table, _mm256_cvtepu8_epi32(indexes), 4);
        const __m256i rgb =
            _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(entries, pack_half), join_halves);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 3 * i), rgb);
    }
    palette_row_portable(tables, s + i, d + 3 * i, width - i);
}

namespace {

// Where the bytes of 64 packed RGB pixels (three vectors of 64) come from:
// red and green by one two-table permute (index 64 and up picks green),
// blue by a masked permute over the blue plane.
struct InterleaveTables {
    alignas(64) std::array<std::array<std::uint8_t, 64>, 3> red_green{};
    alignas(64) std::array<std::array<std::uint8_t, 64>, 3> blue{};
    std::array<std::uint64_t, 3> blue_bytes{};
};

constexpr InterleaveTables make_interleave_tables() {
    InterleaveTables t;
    for (int vector = 0; vector < 3; ++vector) {
        for (int at = 0; at < 64; ++at) {
            const int byte = 64 * vector + at;
            const auto pixel = static_cast<std::uint8_t>(byte / 3);
            const int colour = byte % 3;
            t.red_green[vector][at] = colour == 1 ? static_cast<std::uint8_t>(64 + pixel) : pixel;
            t.blue[vector][at] = pixel;
            if (colour == 2) t.blue_bytes[vector] |= std::uint64_t{1} << at;
        }
    }
    return t;
}

constexpr InterleaveTables kInterleave = make_interleave_tables();

}  // namespace

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void palette_row_avx512(
    const ColourTables& tables, const guchar* __restrict s, guchar* __restrict d,
    std::size_t width) {
    // Each plane's 256 bytes in four registers; a two-table permute looks up
    // 128 entries, and the index's high bit picks the half.
    __m512i plane[3][4];
    for (int c = 0; c < 3; ++c)
        for (int q = 0; q < 4; ++q) plane[c][q] = _mm512_loadu_si512(tables.planes[c] + 64 * q);
    __m512i red_green[3];
    __m512i blue[3];
    for (int v = 0; v < 3; ++v) {
        red_green[v] = _mm512_load_si512(kInterleave.red_green[v].data());
        blue[v] = _mm512_load_si512(kInterleave.blue[v].data());
    }
    std::size_t i = 0;
    for (; i + 64 <= width; i += 64) {
        const __m512i indexes = _mm512_loadu_si512(s + i);
        const __mmask64 high_half = _mm512_movepi8_mask(indexes);
        __m512i colour[3];
        for (int c = 0; c < 3; ++c)
            colour[c] = _mm512_mask_blend_epi8(
                high_half, _mm512_permutex2var_epi8(plane[c][0], indexes, plane[c][1]),
                _mm512_permutex2var_epi8(plane[c][2], indexes, plane[c][3]));
        for (int v = 0; v < 3; ++v) {
            __m512i rgb = _mm512_permutex2var_epi8(colour[0], red_green[v], colour[1]);
            rgb = _mm512_mask_permutexvar_epi8(rgb, kInterleave.blue_bytes[v], blue[v], colour[2]);
            _mm512_storeu_si512(d + 3 * i + 64 * v, rgb);
        }
    }
    palette_row_portable(tables, s + i, d + 3 * i, width - i);
}

__attribute__((target("ssse3"))) void grey_row_ssse3(const guchar* __restrict s,
                                                     guchar* __restrict d, std::size_t width) {
    const __m128i first = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
    const __m128i second = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
    const __m128i third =
        _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
    std::size_t i = 0;
    for (; i + 16 <= width; i += 16) {
        const __m128i grey = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        auto* out = reinterpret_cast<__m128i*>(d + 3 * i);
        _mm_storeu_si128(out, _mm_shuffle_epi8(grey, first));
        _mm_storeu_si128(out + 1, _mm_shuffle_epi8(grey, second));
        _mm_storeu_si128(out + 2, _mm_shuffle_epi8(grey, third));
    }
    grey_row_portable(s + i, d + 3 * i, width - i);
}

__attribute__((target("ssse3"))) void bgr_row_ssse3(const guchar* __restrict s,
                                                    guchar* __restrict d, std::size_t width) {
    swap_blue_red(s, d, width);
}

#endif

}  // namespace extrakit::sunimage
