// SPDX-License-Identifier: LGPL-2.1-or-later
// A GdkPixbuf's pixels with the row padding left out, so tests compare them
// with == against pixels worked out row by row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Declared, not included: gdk-pixbuf.h must not come before a test host's
// backend header.
typedef struct _GdkPixbuf GdkPixbuf;

namespace extrakit::testing {

// The first `rows` rows (all of them when the image has fewer), each
// width * channels bytes.
std::vector<std::uint8_t> packed_pixels(const GdkPixbuf* pixbuf, std::size_t rows);
std::vector<std::uint8_t> packed_pixels(const GdkPixbuf* pixbuf);

}  // namespace extrakit::testing
