// SPDX-License-Identifier: LGPL-2.1-or-later
#include "image_memory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace extrakit::decoders {

ImageGeometry geometry_of(const GdkPixbuf* image) { return {gdk_pixbuf_get_rowstride(image)}; }

namespace {

// Below this size the image comes from the heap, above it from its own
// mapping. The heap may clear a block by writing it (glibc's calloc does for
// any block it does not know is fresh: another thread's arena, a reused free
// block, a heap grown after a refused mapping), which for a huge claim makes
// every page resident before one row is decoded; a mapping of its own is
// zero without a write, whatever the host did before. What it costs
// (bench/decoders/image_memory_cost: allocate, write every byte, free, the
// heap recycling its block): 7 times the heap at 256 KiB to 1 MiB, where
// each 4 KiB page faults alone; the same at 2 MiB; less from 4 MiB up, where
// huge pages take over. What the heap may clear stays below this bound.
constexpr std::uint64_t kOwnMappingBytes = std::uint64_t{4} << 20;

void free_heap_pixels(guchar* pixels, gpointer) { g_free(pixels); }

void unmap_pixels(guchar* pixels, gpointer length) { munmap(pixels, GPOINTER_TO_SIZE(length)); }

// Null where the system refuses: that is the image's out-of-memory answer,
// never a cue to try the heap, which would clear the block.
guchar* map_zeroed(std::uint64_t bytes) {
    void* memory = mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : static_cast<guchar*>(memory);
}

}  // namespace

GdkPixbuf* new_image(bool has_alpha, gint width, gint height) {
    if (width <= 0 || height <= 0) return nullptr;
    const std::int64_t channels = has_alpha ? 4 : 3;
    const std::int64_t rowstride = (width * channels + 3) / 4 * 4;
    if (rowstride > G_MAXINT) return nullptr;  // the host keeps strides in int
    const std::uint64_t bytes = static_cast<std::uint64_t>(height) * rowstride;
    if (bytes != static_cast<gsize>(bytes)) return nullptr;
    const bool own_mapping = bytes >= kOwnMappingBytes;
    guchar* pixels = own_mapping ? map_zeroed(bytes)
                                 : static_cast<guchar*>(g_try_malloc0(static_cast<gsize>(bytes)));
    if (pixels == nullptr) return nullptr;
    advise_huge_pages(pixels, bytes);
    GdkPixbufDestroyNotify release = own_mapping ? unmap_pixels : free_heap_pixels;
    gpointer release_data = own_mapping ? GSIZE_TO_POINTER(static_cast<gsize>(bytes)) : nullptr;
    GdkPixbuf* image =
        gdk_pixbuf_new_from_data(pixels, GDK_COLORSPACE_RGB, has_alpha, 8, width, height,
                                 static_cast<int>(rowstride), release, release_data);
    if (image == nullptr) release(pixels, release_data);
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
