// SPDX-License-Identifier: LGPL-2.1-or-later
// The decoded image's memory as both decoders use it: where each row lies,
// how the image is made, and how pixels the file never delivered are cleared.
// Every offset is computed here, in 64-bit arithmetic: gdk-pixbuf's own
// gdk_pixbuf_get_byte_length works in int and wraps for images of 2 GiB and
// more, which its allocator hands out without complaint.
#pragma once

#include <cstdint>

#include "loader_frame.h"

namespace extrakit::decoders {

struct ImageGeometry {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t bytes_per_pixel = 0;
    std::int64_t rowstride = 0;

    constexpr std::int64_t row_offset(std::int64_t y) const { return y * rowstride; }
    // The last row carries no padding: the image ends at its last pixel.
    constexpr std::int64_t byte_size() const {
        return height > 0 ? row_offset(height - 1) + width * bytes_per_pixel : 0;
    }
    // Bytes from the start of row y to the end of the image.
    constexpr std::int64_t bytes_from_row(std::int64_t y) const {
        return y < height ? byte_size() - row_offset(y) : 0;
    }
};

// Read from the image's own fields; only the arithmetic is ours.
ImageGeometry geometry_of(const GdkPixbuf* image);

// gdk_pixbuf_new with 8 bits per sample, then huge-page advice over exactly
// the image's bytes, before any of them is touched. Null when it cannot be made.
GdkPixbuf* new_image(bool has_alpha, gint width, gint height);

// Clears rows first_row and below; clear_row_from clears row y from column x
// to its end. Both write only memory that is not zero already, so the rows a
// short file never delivered commit no memory.
void clear_rows_from(GdkPixbuf* image, std::int64_t first_row);
void clear_row_from(GdkPixbuf* image, std::int64_t y, std::int64_t x);

// Makes `length` bytes zero, writing only the pages that are not zero yet:
// memory fresh from the system already is, and leaving it unwritten keeps a
// short file that claims a huge image from committing all of that memory.
void zero_fill(guchar* memory, std::uint64_t length);

// Asks for transparent huge pages on the page-aligned part of `memory`. A
// decoder writes every byte of a fresh image once, and faulting that memory
// in 2 MiB steps instead of 4 KiB steps roughly halves the cost of the first
// write; huge zero pages also make reading untouched memory cheap. Advice
// only: where the kernel declines, nothing changes.
void advise_huge_pages(void* memory, std::uint64_t length);

}  // namespace extrakit::decoders
