// SPDX-License-Identifier: LGPL-2.1-or-later
// The colour-map and grey row converters, called directly: the portable
// loops and the processor-specific paths must write the same bytes as a
// pixel-at-a-time lookup, and not one byte past the row.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "palette_rows.h"
#include "seeded_bytes.h"

namespace {

using extrakit::sunimage::ColourTables;
using extrakit::sunimage::PaletteRowFunction;
using extrakit::testing::SeededRandom;

// Each output buffer has kGuard bytes of kGuardByte behind the row. If any of them changes after a
// conversion, the converter wrote past 3 * width bytes.
constexpr std::size_t kGuard = 64;
constexpr unsigned char kGuardByte = 0xA5;

// A converter under test, with the name that failure traces show.
struct Converter {
    const char* name;
    PaletteRowFunction convert;
};

// The portable loop and the function chosen at load are always tested. The AVX2 converter is added
// only when palette_row_avx2() returns a non-null function, so a machine without it still runs the
// rest.
std::vector<Converter> converters() {
    std::vector<Converter> all = {{"portable", extrakit::sunimage::palette_row_portable},
                                  {"chosen at load", extrakit::sunimage::palette_row}};
    if (PaletteRowFunction avx2 = extrakit::sunimage::palette_row_avx2())
        all.push_back({"avx2", avx2});
    return all;
}

TEST(PaletteRows, EveryConverterWritesTheLookedUpPixelsAndNothingMore) {
    ColourTables colours;
    SeededRandom random(7);
    // All 256 entries get the low three bytes of a seeded number, so every run builds the same
    // table.
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t rgb = random.next();
        extrakit::sunimage::set_colour(colours, i, static_cast<unsigned char>(rgb),
                                       static_cast<unsigned char>(rgb >> 8),
                                       static_cast<unsigned char>(rgb >> 16));
    }

    std::vector<std::size_t> widths;
    // Widths 0 to 40 cover every short tail. The later widths sit one below, at and one above 64,
    // 128 and 4096, where a blocked loop hands over to its remainder.
    for (std::size_t w = 0; w <= 40; ++w) widths.push_back(w);
    for (std::size_t w : {63u, 64u, 65u, 127u, 128u, 129u, 4093u, 4096u, 4099u})
        widths.push_back(w);

    for (const Converter& converter : converters()) {
        for (std::size_t width : widths) {
            SCOPED_TRACE(testing::Message() << converter.name << ", width " << width);
            // Eight random indexes lie past the row's end, and whatever a converter reads there
            // must not change the output.
            std::vector<unsigned char> indexes(width + 8);
            for (unsigned char& index : indexes) index = static_cast<unsigned char>(random.next());
            // The reference result copies the first three bytes of each looked-up table entry, one
            // pixel at a time.
            std::vector<unsigned char> want(3 * width);
            for (std::size_t i = 0; i < width; ++i)
                std::memcpy(&want[3 * i], colours.rgbx[indexes[i]], 3);

            std::vector<unsigned char> row(3 * width + kGuard, kGuardByte);
            converter.convert(colours, indexes.data(), row.data(), width);
            // The row and the guard are checked separately, so a failure shows whether the pixels
            // or the bytes behind them went wrong.
            EXPECT_TRUE(std::equal(want.begin(), want.end(), row.begin()));
            EXPECT_EQ(std::vector<unsigned char>(kGuard, kGuardByte),
                      std::vector<unsigned char>(row.begin() + 3 * width, row.end()));
        }
    }
}

TEST(PaletteRows, EveryGreyConverterTriplesEachByteAndWritesNothingMore) {
    std::vector<std::pair<const char*, extrakit::sunimage::GreyRowFunction>> greys = {
        {"portable", extrakit::sunimage::grey_row_portable},
        {"chosen at load", extrakit::sunimage::grey_row}};
    if (auto ssse3 = extrakit::sunimage::grey_row_ssse3()) greys.emplace_back("ssse3", ssse3);
    SeededRandom random(11);
    for (const auto& [name, convert] : greys) {
        // Widths at and beside 16 and 32 cross the lengths a vector grey loop may step by, and
        // width 0 checks that nothing is written at all.
        for (std::size_t width : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 4095u}) {
            SCOPED_TRACE(testing::Message() << name << ", width " << width);
            std::vector<unsigned char> grey(width);
            for (unsigned char& g : grey) g = static_cast<unsigned char>(random.next());
            std::vector<unsigned char> want;
            for (unsigned char g : grey) want.insert(want.end(), {g, g, g});
            // The expected buffer gets the same guard tail, so one comparison covers both the
            // tripled bytes and the untouched guard.
            want.resize(3 * width + kGuard, kGuardByte);

            std::vector<unsigned char> row(3 * width + kGuard, kGuardByte);
            convert(grey.data(), row.data(), width);
            EXPECT_EQ(want, row);
        }
    }
}

TEST(PaletteRows, OnlyTheIdentityRampCountsAsGrey) {
    ColourTables ramp;
    for (int i = 0; i < 256; ++i) {
        const auto grey = static_cast<unsigned char>(i);
        extrakit::sunimage::set_colour(ramp, i, grey, grey, grey);
    }
    EXPECT_TRUE(extrakit::sunimage::is_grey_ramp(ramp));
    // Raising one channel of entry 200 by one, for each of the three channels in turn, must each
    // time be enough to lose grey-ramp status.
    for (int c = 0; c < 3; ++c) {
        ColourTables tinted = ramp;
        unsigned char rgb[3] = {200, 200, 200};
        rgb[c] = 201;
        extrakit::sunimage::set_colour(tinted, 200, rgb[0], rgb[1], rgb[2]);
        EXPECT_FALSE(extrakit::sunimage::is_grey_ramp(tinted)) << "channel " << c;
    }
}

TEST(PaletteRows, TheWidestPathTheProcessorHasIsChosen) {
    // The expected choice is the AVX-512 converter when available, else AVX2, else the portable
    // loop, and palette_row must be exactly that function.
    PaletteRowFunction want = extrakit::sunimage::palette_row_avx512();
    if (want == nullptr) want = extrakit::sunimage::palette_row_avx2();
    if (want == nullptr) want = extrakit::sunimage::palette_row_portable;
    EXPECT_EQ(want, extrakit::sunimage::palette_row);
}

}  // namespace
