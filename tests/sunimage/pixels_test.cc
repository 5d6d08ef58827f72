// SPDX-License-Identifier: LGPL-2.1-or-later
// The pixels of every depth and both encodings, and what files that end
// early or run on too long leave in the image.

#include "corpus.h"
#include "raster_files.h"
#include "seeded_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace extrakit::testing {

using raster_files::sun_raster_file;

namespace {

TEST(SunPixels, KnownImagesDecodeToTheirPixels) {
    for (const KnownImage& k : known_images()) {
        SCOPED_TRACE(k.name);
        const LoadLog have = sun_module().load(k.file);
        EXPECT_FALSE(have.failed);
        EXPECT_EQ(have.width, k.width);
        EXPECT_EQ(have.height, k.height);
        EXPECT_EQ(have.has_alpha, k.has_alpha);
        EXPECT_EQ(have.channels, k.has_alpha ? 4 : 3);
        EXPECT_EQ(have.pixels, k.pixels) << "have/want pixels differ";
        EXPECT_EQ(have.updates, all_rows(k.width, k.height));
    }
}

TEST(SunPixels, EscapeCutFromItsCountDecodesAsIfWhole) {
    Bytes file;
    for (const KnownImage& k : known_images())
        if (k.name == "rle_width4") file = k.file;
    ASSERT_FALSE(file.empty());
    const std::size_t data = 32;
    // After the escape of 0x80 0x00, and between escape, count and value of 0x80 0x02 0x41.
    for (std::vector<std::size_t> cuts : {std::vector<std::size_t>{data + 1}, {data + 3, data + 4}})
        EXPECT_EQ(sun_module().load(file, cuts), sun_module().load(file));
}

// Rows made of runs of every short length, a few long ones and 0x80 bytes,
// so that runs end at, cross and fill row ends at every depth; the run-length
// file must give its plain twin's pixels, whole and in odd pieces.
TEST(SunPixels, RunLengthFilesDecodeLikeTheirPlainTwins) {
    const std::vector<std::size_t> lengths = {1,  2,  3,  4,  5,  7,   8,   9,
                                              15, 16, 17, 18, 31, 255, 256, 257};
    for (int depth : {1, 8, 24, 32}) {
        for (int width : {1, 6, 16, 17, 33, 100, 700}) {
            SCOPED_TRACE(std::to_string(depth) + " bits, width " + std::to_string(width));
            const int height = 5;
            Bytes rows(raster_files::sun_raster_row_bytes(width, depth) * height);
            const Bytes values =
                seeded_bytes(rows.size(), static_cast<std::uint32_t>(width + depth));
            for (std::size_t at = 0, k = 0; at < rows.size(); ++k) {
                const std::size_t end = std::min(rows.size(), at + lengths[k % lengths.size()]);
                const guchar value = k % 5 == 0 ? 0x80 : values[k % values.size()];
                std::fill(rows.begin() + static_cast<std::ptrdiff_t>(at),
                          rows.begin() + static_cast<std::ptrdiff_t>(end), value);
                at = end;
            }
            const Bytes map = depth == 8 ? seeded_bytes(768, 5) : Bytes{};
            const LoadLog plain =
                sun_module().load(sun_raster_file({width, height, depth, 1}, map, rows));
            const Bytes rle = sun_raster_file({width, height, depth, 2}, map,
                                              raster_files::sun_raster_run_length(rows));
            const LoadLog whole = sun_module().load(rle);
            EXPECT_EQ(whole.pixels, plain.pixels) << "have/want pixels differ";
            EXPECT_EQ(whole.updates, all_rows(width, height));
            EXPECT_EQ(sun_module().load_in_pieces(rle, 7).pixels, plain.pixels);
        }
    }
}

TEST(SunPixels, FileCutInsideTheColourMapGivesAnAllZeroImage) {
    const Bytes file =
        sun_raster_file({3, 2, 8, 1}, seeded_bytes(768, 7), {1, 2, 3, 0, 4, 5, 6, 0});
    const LoadLog have = sun_module().load(Bytes(file.begin(), file.begin() + 400));
    EXPECT_EQ(have.prepared_calls, 1);
    EXPECT_TRUE(have.updates.empty());
    EXPECT_EQ(have.pixels, Bytes(3 * 3 * 2, 0));
}

TEST(SunPixels, DataPastTheLastRowIsIgnored) {
    for (const TestFile& f : generated_files()) {
        SCOPED_TRACE(f.name);
        Bytes longer = f.file;
        const Bytes extra = seeded_bytes(300, 99);
        longer.insert(longer.end(), extra.begin(), extra.end());
        EXPECT_EQ(sun_module().load(longer), sun_module().load(f.file));
        EXPECT_EQ(sun_module().load_in_pieces(longer, 5), sun_module().load(f.file));
    }
}

}  // namespace
}  // namespace extrakit::testing
