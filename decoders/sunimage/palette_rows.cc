// SPDX-License-Identifier: LGPL-2.1-or-later
#include "palette_rows.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define EXTRAKIT_AVX2_PATH 1
#endif

namespace extrakit::sunimage {

void palette_row_portable(const PaletteTable& palette, const guchar* __restrict s,
                          guchar* __restrict d, std::size_t width) {
    // Without this a zero width would still reach the final three-byte copy, reading s[0] and
    // writing three bytes of d.
    if (width == 0) return;
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Four pixels packed into 12 bytes take two stores instead of four.
        const auto entry = [&](std::size_t at) {
            std::uint32_t rgb0;
            std::memcpy(&rgb0, palette[s[at]], 4);
            return std::uint64_t{rgb0};
        };
        // Each entry as a little-endian word has red, green and blue in its low three bytes and a
        // zero spare on top. For pixels a to d, first8 holds Ra Ga Ba Rb Gb Bb Rc Gc and last4
        // holds Bc Rd Gd Bd; the zero spare bytes let the shifted words be joined by OR without
        // disturbing their neighbours.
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
    // The last pixel copies only three bytes, so nothing is written past byte 3 × width.
    std::memcpy(d + 3 * i, palette[s[i]], 3);
}

void grey_row_portable(const guchar* __restrict s, guchar* __restrict d, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        d[3 * i] = s[i];
        d[3 * i + 1] = s[i];
        d[3 * i + 2] = s[i];
    }
}

bool is_grey_ramp(const PaletteTable& palette) {
    for (int i = 0; i < 256; ++i)
        if (palette[i][0] != i || palette[i][1] != i || palette[i][2] != i) return false;
    return true;
}

#ifdef EXTRAKIT_AVX2_PATH

namespace {

__attribute__((target("ssse3"))) void grey_row_shuffled(const guchar* __restrict s,
                                                        guchar* __restrict d, std::size_t width) {
    // Output byte k takes grey byte mask[k]: sixteen grey bytes become 48, each repeated three
    // times, split over three 16-byte stores.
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
    // The remaining pixels, fewer than sixteen, go to the portable loop; this includes a whole row
    // narrower than sixteen.
    grey_row_portable(s + i, d + 3 * i, width - i);
}

__attribute__((target("avx2"))) void palette_row_gather(const PaletteTable& palette,
                                                        const guchar* __restrict s,
                                                        guchar* __restrict d, std::size_t width) {
    // Within each half: the three colour bytes of its four entries, packed.
    const __m256i pack_half =
        _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6,
                         8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    // The two halves' 12 bytes joined into the first 24.
    const __m256i join_halves = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
    // Each entry spans four bytes, so with a scale of 4 the gather reads whole entries at byte
    // offset 4 × index.
    const auto* table = reinterpret_cast<const int*>(palette);
    std::size_t i = 0;
    // Each step stores 32 bytes for 8 pixels' 24; the next step overwrites
    // the rest, and the portable loop takes the last pixels, so no store
    // passes the row's end.
    for (; i + 11 <= width; i += 8) {
        const __m128i indexes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i));
        const __m256i entries = _mm256_i32gather_epi32(table, _mm256_cvtepu8_epi32(indexes), 4);
        // Mask bytes of -1 give zero, leaving twelve packed bytes per 128-bit lane. The permute
        // then takes dwords 0–2 and 4–6, joining the two lanes' colour bytes.
        const __m256i rgb =
            _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(entries, pack_half), join_halves);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 3 * i), rgb);
    }
    palette_row_portable(palette, s + i, d + 3 * i, width - i);
}

}  // namespace

PaletteRowFunction palette_row_avx2() {
    __builtin_cpu_init();  // this may run before the runtime's own initialiser
    // A build that has the kernel still yields null on a processor without AVX2, so the caller
    // falls back.
    return __builtin_cpu_supports("avx2") ? palette_row_gather : nullptr;
}

GreyRowFunction grey_row_ssse3() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("ssse3") ? grey_row_shuffled : nullptr;
}

#else

PaletteRowFunction palette_row_avx2() { return nullptr; }
GreyRowFunction grey_row_ssse3() { return nullptr; }

#endif

namespace {

PaletteRowFunction fastest_palette_row() {
    const PaletteRowFunction avx2 = palette_row_avx2();
    return avx2 != nullptr ? avx2 : palette_row_portable;
}

GreyRowFunction fastest_grey_row() {
    const GreyRowFunction ssse3 = grey_row_ssse3();
    return ssse3 != nullptr ? ssse3 : grey_row_portable;
}

}  // namespace

// These are set during the module's static initialisation, before any load; that is why the
// selectors call __builtin_cpu_init themselves.
const PaletteRowFunction palette_row = fastest_palette_row();
const GreyRowFunction grey_row = fastest_grey_row();

}  // namespace extrakit::sunimage
