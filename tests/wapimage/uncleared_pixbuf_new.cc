// SPDX-License-Identifier: LGPL-2.1-or-later
// Stands in for gdk_pixbuf_new inside the test process, plug-ins included:
// the library documents that a new image's memory is not cleared, though
// some versions clear it. Filling it with a pattern makes every pixel that
// a decoder leaves unwritten visible on every version.
#include <dlfcn.h>

#include <cstring>

#include "wbmp_streams.h"

extern "C" __attribute__((visibility("default"))) GdkPixbuf* gdk_pixbuf_new(
    GdkColorspace colorspace, gboolean has_alpha, int bits_per_sample, int width, int height) {
    using New = GdkPixbuf* (*)(GdkColorspace, gboolean, int, int, int);
    static const New library_new = reinterpret_cast<New>(dlsym(RTLD_NEXT, "gdk_pixbuf_new"));
    GdkPixbuf* pixbuf = library_new(colorspace, has_alpha, bits_per_sample, width, height);
    if (pixbuf != nullptr)
        std::memset(gdk_pixbuf_get_pixels(pixbuf), extrakit::testing::kUnclearedByte,
                    gdk_pixbuf_get_byte_length(pixbuf));
    return pixbuf;
}
