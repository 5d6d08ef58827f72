// SPDX-License-Identifier: LGPL-2.1-or-later
#include "sample_images.h"

#include "raster_files.h"
#include "seeded_bytes.h"

#include <cstddef>

namespace extrakit::samples {

Bytes sun_raster(const SunRasterShape& shape) {
    const std::size_t rows_size = raster_files::sun_raster_row_bytes(shape.width, shape.depth) *
                                  static_cast<std::size_t>(shape.height);
    const auto map_size = static_cast<std::size_t>(3 * shape.map_entries);
    // One seeded buffer serves both parts: the rows come from its front, and the map comes from
    // its back at three bytes per entry, one per plane. One seed therefore fixes the whole file.
    const Bytes bytes = extrakit::testing::seeded_bytes(rows_size + map_size, shape.seed);
    // With 256 entries every byte is already a valid index, and 256 cast to std::uint8_t would be
    // 0. That is why the reduction below is limited to shorter maps.
    Bytes rows(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(rows_size));
    // Indexes stay inside a short map, so its lookups carry the content.
    if (shape.depth == 8 && shape.map_entries > 0 && shape.map_entries < 256)
        for (std::uint8_t& index : rows) index %= static_cast<std::uint8_t>(shape.map_entries);
    const Bytes map(bytes.end() - static_cast<std::ptrdiff_t>(map_size), bytes.end());
    // The length field is left for sun_raster_from_rows to set, and an empty map keeps maptype 0.
    return raster_files::sun_raster_from_rows(
        {shape.width, shape.height, shape.depth, static_cast<std::uint32_t>(shape.type)}, map,
        rows);
}

Bytes wbmp(const WbmpShape& shape) {
    raster_files::WbmpParts parts;
    const auto extra = static_cast<std::size_t>(shape.extra_header_bytes);
    // The extra 0x80 bytes go in front of the fixed header's bytes, so every byte but the last
    // keeps bit 7 set.
    parts.fixed_header.insert(parts.fixed_header.begin(), extra, 0x80);
    parts.width =
        raster_files::wbmp_integer(static_cast<std::uint32_t>(shape.width), shape.padded_groups);
    parts.height =
        raster_files::wbmp_integer(static_cast<std::uint32_t>(shape.height), shape.padded_groups);
    const std::size_t rows_size =
        raster_files::wbmp_row_bytes(shape.width) * static_cast<std::size_t>(shape.height);
    const Bytes bytes = extrakit::testing::seeded_bytes(
        rows_size + static_cast<std::size_t>(shape.trailing_bytes), shape.seed);
    parts.rows.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(rows_size));
    parts.trailing.assign(bytes.begin() + static_cast<std::ptrdiff_t>(rows_size), bytes.end());
    return raster_files::wbmp_stream(parts);
}

std::vector<SampleImage> sample_images(int scale, std::uint32_t seed) {
    std::vector<SampleImage> images;
    // Depth 8 has three maps and the other depths have two, each with three types. That gives 27
    // Sun raster images, and with the 6 WBMP images below, 33 in all.
    for (int depth : {1, 8, 24, 32}) {
        // Maps of 24- and 32-bit files are read and not used; 768 bytes is the largest map.
        const std::vector<int> map_entries =
            depth == 8 ? std::vector<int>{0, 16, 256} : std::vector<int>{0, 2};
        for (int type : {0, 1, 2}) {
            for (int entries : map_entries) {
                // At scale 1 the widths are 10, 10, 12 and 13 for depths 1, 8, 24 and 32, and the
                // height is 5 plus the type; one name is ras-d24-t2-map2-12x7.
                const int width = 9 * scale + depth % 7;
                const int height = 5 * scale + type;
                // Seeding with the count so far gives each image its own pixels, while the same
                // `seed` repeats the whole set.
                const auto variant_seed = seed + static_cast<std::uint32_t>(images.size());
                images.push_back({"ras-d" + std::to_string(depth) + "-t" + std::to_string(type) +
                                      "-map" + std::to_string(entries) + "-" +
                                      std::to_string(width) + "x" + std::to_string(height),
                                  "ras",
                                  sun_raster({width, height, depth, type, entries, variant_seed})});
            }
        }
    }
    // The fields are width, height, extra header bytes, padded groups, trailing bytes, and a seed
    // that the loop sets. Width 130 needs two integer groups, and the 1x1 image carries 16
    // trailing bytes.
    const WbmpShape wbmp_shapes[] = {
        {10 * scale, 2 * scale, 0, 0, 0, 0},
        {8 * scale, 3 * scale, 0, 0, 0, 0},
        {13 * scale, 7 * scale, 2, 0, 0, 0},
        {130 * scale, 3, 0, 1, 0, 0},
        {1, 1, 0, 0, 16, 0},
        {17 * scale, 4 * scale, 1, 2, 5, 0},
    };
    // The shape is a copy, so setting its seed leaves the table unchanged.
    for (WbmpShape shape : wbmp_shapes) {
        shape.seed = seed + static_cast<std::uint32_t>(images.size());
        images.push_back(
            {"wbmp-" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + "-h" +
                 std::to_string(shape.extra_header_bytes) + "-p" +
                 std::to_string(shape.padded_groups) + "-t" + std::to_string(shape.trailing_bytes),
             "wbmp", wbmp(shape)});
    }
    return images;
}

}  // namespace extrakit::samples
