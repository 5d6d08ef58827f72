// SPDX-License-Identifier: LGPL-2.1-or-later
#include "image_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace extrakit::decoders {

ImageGeometry geometry_of(const GdkPixbuf* image) {
    const std::int64_t bits =
        std::int64_t{gdk_pixbuf_get_n_channels(image)} * gdk_pixbuf_get_bits_per_sample(image);
    return {gdk_pixbuf_get_width(image), gdk_pixbuf_get_height(image), (bits + 7) / 8,
            gdk_pixbuf_get_rowstride(image)};
}

GdkPixbuf* new_image(bool has_alpha, gint width, gint height) {
    GdkPixbuf* image = gdk_pixbuf_new(GDK_COLORSPACE_RGB, has_alpha, 8, width, height);
    if (image != nullptr)
        advise_huge_pages(gdk_pixbuf_get_pixels(image),
                          static_cast<std::uint64_t>(geometry_of(image).byte_size()));
    return image;
}

void clear_rows_from(GdkPixbuf* image, std::int64_t first_row) {
    const ImageGeometry g = geometry_of(image);
    if (first_row < 0 || first_row >= g.height) return;
    zero_fill(gdk_pixbuf_get_pixels(image) + g.row_offset(first_row),
              static_cast<std::uint64_t>(g.bytes_from_row(first_row)));
}

void clear_row_from(GdkPixbuf* image, std::int64_t y, std::int64_t x) {
    const ImageGeometry g = geometry_of(image);
    if (y < 0 || y >= g.height || x < 0 || x >= g.width) return;
    zero_fill(gdk_pixbuf_get_pixels(image) + g.row_offset(y) + x * g.bytes_per_pixel,
              static_cast<std::uint64_t>((g.width - x) * g.bytes_per_pixel));
}

namespace {

bool all_zero(const guchar* bytes, std::uint64_t length) {
    return length == 0 || (bytes[0] == 0 && std::memcmp(bytes, bytes + 1, length - 1) == 0);
}

}  // namespace

void zero_fill(guchar* memory, std::uint64_t length) {
    constexpr std::uint64_t kPage = 4096;
    for (std::uint64_t at = 0; at < length; at += kPage) {
        const std::uint64_t n = std::min(kPage, length - at);
        if (!all_zero(memory + at, n)) std::memset(memory + at, 0, n);
    }
}

void advise_huge_pages(void* memory, std::uint64_t length) {
#ifdef MADV_HUGEPAGE
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + length) / page * page;
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)length;
#endif
}

}  // namespace extrakit::decoders
