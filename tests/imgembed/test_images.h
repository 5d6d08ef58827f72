// SPDX-License-Identifier: LGPL-2.1-or-later
// Images of known pixels for the imgembed tests, written through
// gdk-pixbuf, plus the damaged files the bad-input tests feed the tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace extrakit::testing {

struct KnownImage {
    int width = 0;
    int height = 0;
    int channels = 0;                  // 3 (RGB) or 4 (RGBA)
    std::vector<std::uint8_t> pixels;  // rows packed, no stride padding
};

// Long single-colour runs on the left half (longer than one RLE run when
// the image is wide enough), a pattern on the right, alpha from 0 to 255.
KnownImage make_known_image(int width, int height, bool with_alpha);

void save_png(const KnownImage& image, const std::string& path);

// Rewrites the PNG's IHDR to claim width x height and makes its CRC valid again.
void claim_png_size(std::string& png, std::uint32_t width, std::uint32_t height);

}  // namespace extrakit::testing
