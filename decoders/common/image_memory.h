// SPDX-License-Identifier: LGPL-2.1-or-later
// The decoded image's memory as both decoders use it: where each row lies and
// how the image is made.
// Every offset is computed here, in 64-bit arithmetic: gdk-pixbuf's own
// gdk_pixbuf_get_byte_length works in int and wraps for images of 2 GiB and
// more, which its allocator hands out without complaint.
#pragma once

#include <cstdint>

#include "loader_frame.h"

namespace extrakit::decoders {

struct ImageGeometry {
    std::int64_t rowstride = 0;

    constexpr std::int64_t row_offset(std::int64_t y) const { return y * rowstride; }
};

// Read from the image's own fields; only the arithmetic is ours.
ImageGeometry geometry_of(const GdkPixbuf* image);

// An RGB image with 8 bits per sample and the host's row stride, whose memory
// is zero from the start: pixels a short file never delivers are black (and
// transparent) without a write, so a header that claims a huge image commits
// only the pages its rows fill, in any thread and after any earlier load.
// Huge-page advice covers the whole image before any byte of it is touched.
// Null when it cannot be made.
GdkPixbuf* new_image(bool has_alpha, gint width, gint height);

// Asks for transparent huge pages on the page-aligned part of `memory`. A
// decoder writes every byte of a fresh image once, and faulting that memory
// in 2 MiB steps instead of 4 KiB steps roughly halves the cost of the first
// write. Advice only: where the kernel declines, nothing changes.
void advise_huge_pages(void* memory, std::uint64_t length);

}  // namespace extrakit::decoders
