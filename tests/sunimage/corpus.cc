// SPDX-License-Identifier: LGPL-2.1-or-later
#include "corpus.h"

#include "raster_files.h"
#include "seeded_bytes.h"

namespace extrakit::testing {

using raster_files::sun_raster_file;
using raster_files::sun_raster_row_bytes;
using raster_files::sun_raster_run_length;

namespace {

constexpr std::uint8_t B = 0, W = 255;  // black and white samples of 1-bit images

// Expands each level to an equal RGB triple, the expected pixels of a grey or 1-bit image.
Bytes grey(std::initializer_list<std::uint8_t> levels) {
    Bytes out;
    for (std::uint8_t v : levels) out.insert(out.end(), {v, v, v});
    return out;
}

// Joins byte vectors in the given order.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A full map whose three planes differ, so a mixed-up plane shows.
Bytes full_map() {
    // Planes follow one another, 256 bytes each, so index 250 must come out as 250, 5 and 250 ^
    // 0x55.
    Bytes map(768);
    for (int i = 0; i < 256; ++i) {
        map[i] = static_cast<std::uint8_t>(i);
        map[256 + i] = static_cast<std::uint8_t>(255 - i);
        map[512 + i] = static_cast<std::uint8_t>(i ^ 0x55);
    }
    return map;
}

}  // namespace

// Each entry gives a name, the file, the width and height to report, an alpha flag, and the
// expected pixel bytes row by row. The flag is true only for the 32-bit image, whose pixels carry
// four bytes.
std::vector<KnownImage> known_images() {
    // Decodes to one 0x80, three 0x41, five 0x42, a literal 0x07 and ten 0x43: 20 bytes against
    // the 12 a 4x3 8-bit image needs.
    const Bytes spec_rle = {0x80, 0x00, 0x80, 0x02, 0x41, 0x80, 0x04, 0x42, 0x07, 0x80, 0x09, 0x43};
    // Three BGR pixels fill nine bytes and 0x55 pads the row to ten.
    const Bytes bgr_row = {0x10, 0x20, 0x30, 1, 2, 3, 0xFF, 0, 0x80, 0x55};
    // The same pixels as RGB, with the pad byte dropped.
    const Bytes bgr_pixels = {0x30, 0x20, 0x10, 3, 2, 1, 0x80, 0, 0xFF};
    // With n entries per plane, the expected pixels read value v at offsets v, n + v and 2n + v of
    // the map. In the 9-byte map, 2 gives (12, 22, 32); with one entry per plane, 1 gives (110,
    // 120, 0). The 9 bytes in that image are row padding, and 0x80 0xFF 0x05 yields 256 fives
    // against the 9 needed.
    return {
        // Set bits black; the leftmost pixel is the top bit; bits past the width ignored.
        {"depth1_no_map_width9", sun_raster_file({9, 2, 1, 1}, {}, {0xA0, 0xFF, 0x5F, 0x00}), 9, 2,
         false, grey({B, W, B, W, W, W, W, W, B, W, B, W, B, B, B, B, B, W})},
        // Planes of two entries: bit 0 is (10, 30, 50), bit 1 is (20, 40, 60); 3 bytes padded to 4.
        {"depth1_map_width17",
         sun_raster_file({17, 1, 1, 1}, {10, 20, 30, 40, 50, 60}, {0xF0, 0x0F, 0x80, 0xEE}), 17, 1,
         false,
         concat({Bytes{20, 40, 60, 20, 40, 60, 20, 40, 60, 20, 40, 60},
                 Bytes{10, 30, 50, 10, 30, 50, 10, 30, 50, 10, 30, 50},
                 Bytes{10, 30, 50, 10, 30, 50, 10, 30, 50, 10, 30, 50},
                 Bytes{20, 40, 60, 20, 40, 60, 20, 40, 60, 20, 40, 60}, Bytes{20, 40, 60}})},
        {"depth8_map9_width3",
         sun_raster_file({3, 2, 8, 1}, {10, 11, 12, 20, 21, 22, 30, 31, 32},
                         {0, 1, 2, 9, 2, 1, 0, 9}),
         3,
         2,
         false,
         {10, 20, 30, 11, 21, 31, 12, 22, 32, 12, 22, 32, 11, 21, 31, 10, 20, 30}},
        {"depth8_no_map_is_grey", sun_raster_file({4, 1, 8, 1}, {}, {0, 7, 128, 255}), 4, 1, false,
         grey({0, 7, 128, 255})},
        // Lookups past a short map read zeros, never stale memory.
        {"depth8_short_map",
         sun_raster_file({4, 1, 8, 1}, {100, 110, 120}, {0, 1, 2, 5}),
         4,
         1,
         false,
         {100, 110, 120, 110, 120, 0, 120, 0, 0, 0, 0, 0}},
        {"depth8_map768",
         sun_raster_file({2, 1, 8, 1}, full_map(), {3, 250}),
         2,
         1,
         false,
         {3, 252, 3 ^ 0x55, 250, 5, 250 ^ 0x55}},
        {"depth24_width3", sun_raster_file({3, 1, 24, 1}, {}, bgr_row), 3, 1, false, bgr_pixels},
        {"depth24_type_old", sun_raster_file({3, 1, 24, 0}, {}, bgr_row), 3, 1, false, bgr_pixels},
        {"depth24_map_unused", sun_raster_file({3, 1, 24, 1}, {9, 9, 9, 9, 9, 9}, bgr_row), 3, 1,
         false, bgr_pixels},
        // Alpha is the fourth byte; 0 there is fully transparent.
        {"depth32_width2",
         sun_raster_file({2, 1, 32, 1}, {}, {0x10, 0x20, 0x30, 0x40, 1, 2, 3, 0}),
         2,
         1,
         true,
         {0x30, 0x20, 0x10, 0x40, 3, 2, 1, 0}},
        // Escaped 0x80, runs crossing rows, and eight decoded bytes past the end.
        {"rle_width4", sun_raster_file({4, 3, 8, 2}, {}, spec_rle), 4, 3, false,
         grey({0x80, 0x41, 0x41, 0x41, 0x42, 0x42, 0x42, 0x42, 0x42, 0x07, 0x43, 0x43})},
        {"rle_longest_run_spans_rows", sun_raster_file({3, 3, 8, 2}, {}, {0x80, 0xFF, 0x05}), 3, 3,
         false, grey({5, 5, 5, 5, 5, 5, 5, 5, 5})},
        {"rle_depth24", sun_raster_file({3, 1, 24, 2}, {}, sun_raster_run_length(bgr_row)), 3, 1,
         false, bgr_pixels},
        {"plain_data_past_the_end", sun_raster_file({2, 1, 8, 1}, {}, {1, 2, 3, 4, 5, 6, 7, 8}), 2,
         1, false, grey({1, 2})},
        {"rle_data_past_the_end", sun_raster_file({2, 1, 8, 2}, {}, {1, 2, 0x80, 0x10, 0x80, 3, 4}),
         2, 1, false, grey({1, 2})},
    };
}

// For each depth and six widths, three rows of seeded bytes, plus a 48-byte map for 8-bit images,
// are stored plain as type 1 and encoded as type 2. That makes 48 files, and seed rises after each
// use, so no two byte blocks share one.
std::vector<TestFile> generated_files() {
    std::vector<TestFile> files;
    std::uint32_t seed = 1;
    for (int depth : {1, 8, 24, 32}) {
        for (int width : {1, 3, 7, 9, 17, 33}) {
            const int height = 3;
            const Bytes rows = seeded_bytes(sun_raster_row_bytes(width, depth) * height, seed++);
            const Bytes map = depth == 8 ? seeded_bytes(48, seed++) : Bytes{};
            const std::string name =
                "depth" + std::to_string(depth) + "_width" + std::to_string(width);
            files.push_back(
                {name + "_plain", sun_raster_file({width, height, depth, 1}, map, rows)});
            const Bytes encoded = sun_raster_run_length(rows);
            files.push_back(
                {name + "_rle", sun_raster_file({width, height, depth, 2}, map, encoded)});
        }
    }
    return files;
}

// Known images come first, as name and file only, followed by the generated files.
std::vector<TestFile> all_test_files() {
    std::vector<TestFile> files;
    for (const KnownImage& k : known_images()) files.push_back({k.name, k.file});
    for (TestFile& f : generated_files()) files.push_back(std::move(f));
    return files;
}

const DecoderModule& sun_module() { return decoder_module("sunimage"); }

// One area per row, full width and one row high, top to bottom: the updates a loader must report
// for a width by height image.
std::vector<Area> all_rows(int width, int height) {
    std::vector<Area> rows;
    for (int r = 0; r < height; ++r) rows.push_back({0, r, width, 1});
    return rows;
}

}  // namespace extrakit::testing
