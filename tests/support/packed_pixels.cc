// SPDX-License-Identifier: LGPL-2.1-or-later
#include "packed_pixels.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstring>

namespace extrakit::testing {

std::vector<std::uint8_t> packed_pixels(const GdkPixbuf* pixbuf, std::size_t rows) {
    // Only width * channels bytes of each row carry pixels, and the rowstride may add padding. For
    // example, width 3 with 3 channels gives 9 bytes a row in a stride of 12.
    const std::size_t row = static_cast<std::size_t>(gdk_pixbuf_get_width(pixbuf)) *
                            static_cast<std::size_t>(gdk_pixbuf_get_n_channels(pixbuf));
    const std::size_t stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    rows = std::min(rows, static_cast<std::size_t>(gdk_pixbuf_get_height(pixbuf)));
    const guint8* src = gdk_pixbuf_read_pixels(pixbuf);
    std::vector<std::uint8_t> out(row * rows);
    // Copying just `row` bytes from the start of each stride leaves the padding out. It also never
    // reads past a last row that is stored without padding.
    for (std::size_t y = 0; y < rows; ++y) std::memcpy(out.data() + y * row, src + y * stride, row);
    return out;
}

std::vector<std::uint8_t> packed_pixels(const GdkPixbuf* pixbuf) {
    return packed_pixels(pixbuf, static_cast<std::size_t>(gdk_pixbuf_get_height(pixbuf)));
}

}  // namespace extrakit::testing
