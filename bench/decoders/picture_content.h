// SPDX-License-Identifier: LGPL-2.1-or-later
// Synthetic pictures for the decoder benchmark, shaped like what the decoders
// meet in use: a photograph (smooth gradients with sensor noise, a blown-out
// sky and a dark frame, so run-length files find the runs that real ones
// find and no more), its palette and grey versions, and a scanned page
// (white paper, lines of text, a dithered picture) for the one-bit formats.
#pragma once

#include <cstdint>
#include <vector>

namespace extrakit::bench {

using Bytes = std::vector<std::uint8_t>;

// One photograph row as red, green, blue, alpha; alpha is opaque except in a
// soft-edged patch, so 32-bit files carry a real alpha channel.
void photo_row(int width, int height, int y, std::uint8_t* rgba);

// The 256-colour palette of the mapped picture: planes of red, green, blue.
struct Palette {
    std::uint8_t red[256], green[256], blue[256];
};
const Palette& photo_palette();

// One row of the photograph reduced to `photo_palette` indexes with ordered
// dithering, as a GIF-era converter would.
void mapped_row(int width, int height, int y, std::uint8_t* indexes);

// One row of the photograph's luminance.
void grey_row(int width, int height, int y, std::uint8_t* grey);

// One row of the scanned page, one byte per pixel: 1 ink, 0 paper.
void page_row(int width, int height, int y, std::uint8_t* ink);

}  // namespace extrakit::bench
