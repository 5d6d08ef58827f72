// SPDX-License-Identifier: LGPL-2.1-or-later
// Small valid images of every variant both decoders read, made in code so the
// fuzz seed corpus, the hostile-input sweeps and the concurrency test share one
// source of files. Pixel content is pseudo-random with runs, from a seed; the
// bytes are laid out by raster_files.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace extrakit::samples {

using Bytes = std::vector<std::uint8_t>;

struct SunRasterShape {
    int width;
    int height;
    int depth;        // 1, 8, 24 or 32
    int type;         // 0 old, 1 standard, 2 run-length
    int map_entries;  // colour-map entries per plane; 0 for none
    std::uint32_t seed;
};

struct WbmpShape {
    int width;
    int height;
    int extra_header_bytes;  // fixed-header bytes with bit 7 set before the last
    int padded_groups;       // leading 0x80 groups in width and height
    int trailing_bytes;      // at most 16 are accepted after the last row
    std::uint32_t seed;
};

Bytes sun_raster(const SunRasterShape& shape);
Bytes wbmp(const WbmpShape& shape);

struct SampleImage {
    std::string name;    // e.g. "ras-d8-t2-map16-9x5"
    std::string format;  // "ras" or "wbmp"
    Bytes bytes;
};

// Every variant of both formats; `scale` grows the sizes (1 gives files of a
// few dozen to a few hundred bytes) and `seed` varies the pixels.
std::vector<SampleImage> sample_images(int scale = 1, std::uint32_t seed = 1);

}  // namespace extrakit::samples
