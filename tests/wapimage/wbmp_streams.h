// SPDX-License-Identifier: LGPL-2.1-or-later
// WBMP test streams built from their parts, and the pixels and update reports
// a correct decoder must give for them, worked out from the stream layout.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "decoder_host.h"
#include "raster_files.h"

namespace extrakit::testing {

// Packed row bytes, (width + 7) / 8 per row, from a fixed pseudo-random seed.
Bytes random_rows(int width, int height, std::uint32_t seed);

struct WbmpStream {
    std::string name;
    int width = 0, height = 0;
    std::uint8_t type = 0;
    Bytes header = {0x00};
    std::optional<Bytes> width_bytes, height_bytes;  // unset: shortest wbmp_integer()
    Bytes rows;                                      // may stop short of the full image
    Bytes trailing;

    Bytes bytes() const;
    std::size_t rows_begin() const;  // offset of the first row byte
    std::size_t row_size() const { return raster_files::wbmp_row_bytes(width); }
};

// A complete image of random rows.
WbmpStream random_image(int width, int height, std::uint32_t seed);

// RGB pixels, rows packed: bit 1 white, bit 0 and every pixel the rows do not
// reach black.
Bytes want_pixels(const WbmpStream& stream);

// The update reports of a well-formed stream fed with the given cuts: one per
// call from the call that completes the height to the one that completes the
// last row (or the final call, when the rows stop short).
std::vector<Area> want_updates(const WbmpStream& stream, const std::vector<std::size_t>& cuts);

// The plug-in under test, opened once for the whole run.
const DecoderModule& wbmp_module();

}  // namespace extrakit::testing

namespace extrakit::testing {

// One stream of the shared corpus and how its load must end.
struct StreamCase {
    WbmpStream stream;
    bool image = true;       // the height is reached and the image made
    std::string want_error;  // empty: every call returns TRUE
    GdkPixbufError want_code = GDK_PIXBUF_ERROR_CORRUPT_IMAGE;
};

// Every hand-made stream of the tests: header and integer forms, trailing
// bytes, early ends, and each error.
const std::vector<StreamCase>& stream_cases();

}  // namespace extrakit::testing
