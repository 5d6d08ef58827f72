// SPDX-License-Identifier: LGPL-2.1-or-later
// The row kernels of every path this processor runs, as the plug-in ships
// them (the same objects, linked from sunimage_core): each must write the
// same bytes as a pixel-at-a-time reference, and not one byte past the row.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "kernels.h"
#include "seeded_bytes.h"

namespace extrakit::sunimage {
namespace {

using extrakit::testing::SeededRandom;

// Each output buffer has kGuard bytes of kGuardByte behind the row, and a changed guard byte means
// the kernel wrote past its output.
constexpr std::size_t kGuard = 64;
constexpr unsigned char kGuardByte = 0xA5;

// Only paths that processor_runs accepts are collected, so no kernel is called for instructions
// this processor lacks.
std::vector<Kernels> runnable_paths() {
    std::vector<Kernels> all;
    for (KernelPath path : kAllPaths)
        if (processor_runs(path)) all.push_back(kernels_for(path));
    return all;
}

// Widths 0 to 40 cover every short tail, and the rest sit one below, at and one above 64, 128 and
// 4096, where blocked loops switch to their remainder.
std::vector<std::size_t> widths() {
    std::vector<std::size_t> all;
    for (std::size_t w = 0; w <= 40; ++w) all.push_back(w);
    for (std::size_t w : {63u, 64u, 65u, 127u, 128u, 129u, 4093u, 4096u, 4099u}) all.push_back(w);
    return all;
}

// The kernel's output with kGuard guard bytes behind it.
template <class Convert>
std::vector<unsigned char> guarded_output(std::size_t size, Convert convert) {
    // The whole buffer is filled with guard bytes before convert writes its row into the front.
    std::vector<unsigned char> out(size + kGuard, kGuardByte);
    convert(out.data());
    return out;
}

// Pads the expected bytes with the same guard tail, so one comparison with guarded_output checks
// both the pixels and that nothing behind them changed.
std::vector<unsigned char> with_guard(std::vector<unsigned char> want) {
    want.resize(want.size() + kGuard, kGuardByte);
    return want;
}

TEST(RowKernels, PaletteRowsOfEveryPathAreTheLookedUpPixels) {
    ColourTables colours;
    SeededRandom random(7);
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t rgb = random.next();
        set_colour(colours, i, static_cast<unsigned char>(rgb),
                   static_cast<unsigned char>(rgb >> 8), static_cast<unsigned char>(rgb >> 16));
    }
    for (const Kernels& k : runnable_paths()) {
        for (std::size_t width : widths()) {
            SCOPED_TRACE(::testing::Message() << path_name(k.path) << ", width " << width);
            // Eight random indexes lie past width, and whatever a kernel reads there must not show
            // in its output.
            std::vector<unsigned char> indexes(width + 8);
            for (unsigned char& index : indexes) index = static_cast<unsigned char>(random.next());
            std::vector<unsigned char> want(3 * width);
            for (std::size_t i = 0; i < width; ++i)
                std::memcpy(&want[3 * i], colours.rgbx[indexes[i]], 3);
            // The reference copies the first three bytes of each looked-up table entry, one pixel
            // at a time, and is compared together with the guard.
            EXPECT_EQ(with_guard(want), guarded_output(3 * width, [&](unsigned char* d) {
                          k.palette_row(colours, indexes.data(), d, width);
                      }));
        }
    }
}

TEST(RowKernels, GreyRowsOfEveryPathTripleEachByte) {
    SeededRandom random(11);
    for (const Kernels& k : runnable_paths()) {
        for (std::size_t width : widths()) {
            SCOPED_TRACE(::testing::Message() << path_name(k.path) << ", width " << width);
            // Random grey bytes, and each must come out as three equal bytes.
            std::vector<unsigned char> grey(width);
            for (unsigned char& g : grey) g = static_cast<unsigned char>(random.next());
            std::vector<unsigned char> want;
            for (unsigned char g : grey) want.insert(want.end(), {g, g, g});
            EXPECT_EQ(with_guard(want), guarded_output(3 * width, [&](unsigned char* d) {
                          k.grey_row(grey.data(), d, width);
                      }));
        }
    }
}

TEST(RowKernels, BgrRowsOfEveryPathSwapBlueAndRed) {
    SeededRandom random(13);
    for (const Kernels& k : runnable_paths()) {
        for (std::size_t width : widths()) {
            SCOPED_TRACE(::testing::Message() << path_name(k.path) << ", width " << width);
            std::vector<unsigned char> bgr(3 * width);
            for (unsigned char& b : bgr) b = static_cast<unsigned char>(random.next());
            std::vector<unsigned char> want(3 * width);
            // The reference swaps the first and third byte of each pixel, so 10, 20, 30 becomes
            // 30, 20, 10.
            for (std::size_t i = 0; i < width; ++i)
                for (int c = 0; c < 3; ++c) want[3 * i + c] = bgr[3 * i + 2 - c];
            EXPECT_EQ(with_guard(want), guarded_output(3 * width, [&](unsigned char* d) {
                          k.bgr_row(bgr.data(), d, width);
                      }));
        }
    }
}

TEST(RowKernels, OnlyTheIdentityRampCountsAsGrey) {
    ColourTables ramp;
    for (int i = 0; i < 256; ++i) {
        const auto grey = static_cast<unsigned char>(i);
        set_colour(ramp, i, grey, grey, grey);
    }
    EXPECT_TRUE(is_grey_ramp(ramp));
    // Raising one channel of entry 200 by one, for each channel in turn, must each time be enough
    // to lose grey-ramp status.
    for (int c = 0; c < 3; ++c) {
        ColourTables tinted = ramp;
        unsigned char rgb[3] = {200, 200, 200};
        rgb[c] = 201;
        set_colour(tinted, 200, rgb[0], rgb[1], rgb[2]);
        EXPECT_FALSE(is_grey_ramp(tinted)) << "channel " << c;
    }
}

// Each path brings its own kernels and keeps the narrower path's others.
TEST(KernelPaths, EachPathHoldsItsKernels) {
    // The portable set pairs the PortableScan run-length decoder with the three portable row
    // loops.
    const Kernels portable = kernels_for(KernelPath::kPortable);
    EXPECT_EQ(portable.path, KernelPath::kPortable);
    EXPECT_EQ(portable.decode_run_length, decode_run_length<PortableScan>);
    EXPECT_EQ(portable.palette_row, palette_row_portable);
    EXPECT_EQ(portable.grey_row, grey_row_portable);
    EXPECT_EQ(portable.bgr_row, bgr_row_portable);
#ifdef EXTRAKIT_X86_KERNELS
    // The expected function for each slot of one path's Kernels.
    struct Want {
        KernelPath path;
        RunLengthFunction decode_run_length;
        PaletteRowFunction palette_row;
        GreyRowFunction grey_row;
        BgrRowFunction bgr_row;
    };
    // Read down the table: SSE2 swaps in only the run-length scan, SSSE3 adds its grey and BGR
    // rows, and AVX2 and AVX-512 each add their own palette row while keeping SSSE3's rows and
    // SSE2's scan.
    const Want wants[] = {
        {KernelPath::kSse2, decode_run_length<Sse2Scan>, palette_row_portable, grey_row_portable,
         bgr_row_portable},
        {KernelPath::kSsse3, decode_run_length<Sse2Scan>, palette_row_portable, grey_row_ssse3,
         bgr_row_ssse3},
        {KernelPath::kAvx2, decode_run_length<Sse2Scan>, palette_row_avx2, grey_row_ssse3,
         bgr_row_ssse3},
        {KernelPath::kAvx512, decode_run_length<Sse2Scan>, palette_row_avx512, grey_row_ssse3,
         bgr_row_ssse3},
    };
    for (const Want& want : wants) {
        // Paths this processor cannot run are skipped rather than failed.
        if (!processor_runs(want.path)) continue;
        SCOPED_TRACE(path_name(want.path));
        const Kernels have = kernels_for(want.path);
        EXPECT_EQ(have.path, want.path);
        EXPECT_EQ(have.decode_run_length, want.decode_run_length);
        EXPECT_EQ(have.palette_row, want.palette_row);
        EXPECT_EQ(have.grey_row, want.grey_row);
        EXPECT_EQ(have.bgr_row, want.bgr_row);
    }
#endif
}

TEST(KernelPaths, TheChosenPathRunsAndNoWiderOneDoes) {
    bool wider = false;
    // kAllPaths is walked in order. widest_path() must run on this processor, and every path
    // listed after it must not.
    for (KernelPath path : kAllPaths) {
        if (wider) {
            EXPECT_FALSE(processor_runs(path)) << path_name(path);
        }
        if (path == widest_path()) {
            EXPECT_TRUE(processor_runs(path)) << path_name(path);
            wider = true;
        }
    }
#ifdef EXTRAKIT_X86_KERNELS
    EXPECT_NE(widest_path(), KernelPath::kPortable) << "every x86-64 has SSE2";
#endif
}

}  // namespace
}  // namespace extrakit::sunimage
