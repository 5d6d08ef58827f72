// SPDX-License-Identifier: LGPL-2.1-or-later
// Real files from third-party encoders (netpbm's pnmtorast, ImageMagick),
// decoded by the plug-in and by netpbm's rasttopnm: the pixels must agree.

#include "corpus.h"
#include "pnm.h"
#include "scratch.h"
#include "seeded_bytes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace extrakit::testing {
namespace {

// Most of these widths leave rows that end inside a byte or on an odd byte count, so row padding
// must be skipped at every depth.
constexpr int kWidths[] = {1, 3, 7, 9, 17, 33};
constexpr int kHeight = 5;
constexpr const char* kImageMagick = "/usr/bin/convert";

// RGB pixels of many colours, every other stretch of eight one grey, so that
// pnmtorast finds both more than 256 colours and byte runs worth encoding.
Bytes many_colours(std::size_t pixels, std::uint32_t seed) {
    SeededRandom random(seed);
    Bytes out(3 * pixels);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = i / 3 / 8 % 2 == 0 ? static_cast<std::uint8_t>(random.next() >> 24) : 0x42;
    return out;
}

Bytes pnm_file(char kind, int width, int height, const Bytes& raster) {
    // P4 bitmaps have no maximum-value line, so only the grey and colour kinds get 255 after the
    // size.
    const std::string head = std::string("P") + kind + "\n" + std::to_string(width) + " " +
                             std::to_string(height) + (kind == '4' ? "\n" : "\n255\n");
    Bytes out(head.begin(), head.end());
    out.insert(out.end(), raster.begin(), raster.end());
    return out;
}

// Reads the 32-bit big-endian header word at position `index`; word 3 is the depth and word 5 the
// type. at() throws on a short file instead of reading past its end.
std::uint32_t header_field(const Bytes& ras, int index) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | ras.at(4 * index + i);
    return v;
}

class SunPeers : public ::testing::Test {
protected:
    // Decodes `ras_path` both ways and compares; remembers depth and type seen.
    void expect_same_as_rasttopnm(const std::string& ras_path) {
        SCOPED_TRACE(ras_path);
        const Bytes ras = read_file(ras_path);
        ASSERT_GE(ras.size(), 32u);
        // The pair is recorded before decoding, so a file whose comparison later fails still
        // counts toward the depth and type coverage check.
        seen.insert({header_field(ras, 3), header_field(ras, 5)});
        // rasttopnm's output is the reference, and the plug-in's RGB pixels must equal its RGB
        // bytes one for one.
        const Pnm want = read_pnm(run_command("rasttopnm " + quoted(ras_path)));
        const LoadLog have = sun_module().load(ras);
        ASSERT_FALSE(have.failed) << have.error_message;
        EXPECT_EQ(have.width, want.width);
        EXPECT_EQ(have.height, want.height);
        EXPECT_EQ(have.pixels, want.rgb) << "have/want pixels differ";
        // Counts every file that got this far. A failed ASSERT returns before this line, but a
        // failed EXPECT does not.
        ++compared;
    }

    ScratchDir dir;
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;  // (depth, type)
    int compared = 0;
};

TEST_F(SunPeers, PnmtorastFilesMatchRasttopnm) {
    // Each generated input takes the next seed, so every width and kind gets different bytes.
    std::uint32_t seed = 100;
    for (int width : kWidths) {
        const std::size_t pixels = static_cast<std::size_t>(width) * kHeight;
        Bytes few_colours = seeded_bytes(3 * pixels, seed++);
        for (auto& v : few_colours) v &= 0xC0;  // at most 64 colours: a colour-mapped file
        // Past 256 colours pnmtorast writes true colour.
        const int colour_height = 1000 / width;
        const std::map<std::string, Bytes> inputs = {
            {"bits.pbm",
             pnm_file('4', width, kHeight, seeded_bytes((width + 7) / 8 * kHeight, seed++))},
            {"grey.pgm", pnm_file('5', width, kHeight, seeded_bytes(pixels, seed++))},
            {"colour.ppm",
             pnm_file('6', width, colour_height, many_colours(width * colour_height, seed++))},
            {"mapped.ppm", pnm_file('6', width, kHeight, few_colours)},
        };
        for (const auto& [name, pnm] : inputs) {
            const std::string in = dir.path(std::to_string(width) + name);
            write_file(in, pnm);
            // Each input is converted twice, once plain and once run-length, and both results go
            // through the same comparison.
            for (const char* option : {"-standard", "-rle"}) {
                const std::string out = in + option + ".ras";
                write_file(out, run_command(std::string("pnmtorast ") + option + " " + quoted(in)));
                expect_same_as_rasttopnm(out);
            }
        }
    }
    const std::string ramp = dir.path("ramp.ras");
    // A 33 by 7 grey ramp gives a smooth gradient, unlike the seeded inputs.
    run_command("pgmramp -lr 33 7 | pnmtorast -standard > " + quoted(ramp));
    expect_same_as_rasttopnm(ramp);

    // pnmtorast writes true colour plain even when asked for -rle.
    for (const auto& [depth, type] : {std::pair{1u, 1u}, {1u, 2u}, {8u, 1u}, {8u, 2u}, {24u, 1u}})
        EXPECT_TRUE(seen.contains({depth, type})) << "no depth " << depth << " type " << type;
    // The number of compared files goes into the test report as files_compared.
    RecordProperty("files_compared", compared);
}

TEST_F(SunPeers, ImageMagickColourMappedFilesMatchRasttopnm) {
    const std::string black_white = dir.path("bw.gif");
    // A two-pixel black-and-white image, used below as the palette for the 1-bit case.
    run_command(std::string(kImageMagick) + " -size 1x1 xc:black xc:white +append " +
                quoted(black_white));
    std::uint32_t seed = 200;
    for (int width : kWidths) {
        const std::string in = dir.path(std::to_string(width) + ".ppm");
        write_file(in, pnm_file('6', width, kHeight, seeded_bytes(3 * width * kHeight, seed++)));
        // Each option is paired with the depth its output must have: remapping to black and white
        // gives 1 bit, and reducing to 16 or 2 colours gives 8 bits.
        const std::vector<std::pair<std::string, std::uint32_t>> options = {
            {"+dither -remap " + quoted(black_white), 1},
            {"-colors 16", 8},
            {"-colors 2", 8},
        };
        for (std::size_t i = 0; i < options.size(); ++i) {
            const std::string out = in + std::to_string(i) + ".ras";
            run_command(std::string(kImageMagick) + " " + quoted(in) + " " + options[i].first +
                        " sun:" + quoted(out));
            // The depth is checked before the comparison, so a change in what ImageMagick writes
            // fails here rather than passing as another depth.
            ASSERT_EQ(header_field(read_file(out), 3), options[i].second) << options[i].first;
            expect_same_as_rasttopnm(out);
        }
    }
    RecordProperty("files_compared", compared);
}

TEST_F(SunPeers, ImageMagickTrueColourIsTypeThreeAndRefused) {
    const std::string in = dir.path("colour.ppm");
    const std::string out = dir.path("colour.ras");
    write_file(in, pnm_file('6', 9, kHeight, seeded_bytes(3 * 9 * kHeight, 300)));
    run_command(std::string(kImageMagick) + " " + quoted(in) + " sun:" + quoted(out));
    const Bytes ras = read_file(out);
    // Depth 24 with type 3 confirms the file is the refused variant. The load must fail with a
    // corrupt-image error before any prepared callback.
    ASSERT_EQ(header_field(ras, 3), 24u);
    ASSERT_EQ(header_field(ras, 5), 3u);
    const LoadLog have = sun_module().load(ras);
    EXPECT_TRUE(have.failed);
    EXPECT_EQ(have.error_code, GDK_PIXBUF_ERROR_CORRUPT_IMAGE);
    EXPECT_EQ(have.error_message, "unsupported RAS image variation");
    EXPECT_EQ(have.prepared_calls, 0);
}

}  // namespace
}  // namespace extrakit::testing
