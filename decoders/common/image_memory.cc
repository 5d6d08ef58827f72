// SPDX-License-Identifier: LGPL-2.1-or-later
#include "image_memory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace extrakit::decoders {

ImageGeometry geometry_of(const GdkPixbuf* image) { return {gdk_pixbuf_get_rowstride(image)}; }

namespace {

void free_pixels(guchar* pixels, gpointer) { g_free(pixels); }

}  // namespace

GdkPixbuf* new_image(bool has_alpha, gint width, gint height) {
    if (width <= 0 || height <= 0) return nullptr;
    const std::int64_t channels = has_alpha ? 4 : 3;
    const std::int64_t rowstride = (width * channels + 3) / 4 * 4;
    if (rowstride > G_MAXINT) return nullptr;  // the host keeps strides in int
    const std::uint64_t bytes = static_cast<std::uint64_t>(height) * rowstride;
    if (bytes != static_cast<gsize>(bytes)) return nullptr;
    // calloc takes fresh pages from the system for large blocks and knows
    // they are zero, so this costs no write.
    auto* pixels = static_cast<guchar*>(g_try_malloc0(static_cast<gsize>(bytes)));
    if (pixels == nullptr) return nullptr;
    advise_huge_pages(pixels, bytes);
    GdkPixbuf* image =
        gdk_pixbuf_new_from_data(pixels, GDK_COLORSPACE_RGB, has_alpha, 8, width, height,
                                 static_cast<int>(rowstride), free_pixels, nullptr);
    if (image == nullptr) g_free(pixels);
    return image;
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
