// SPDX-License-Identifier: LGPL-2.1-or-later
// Draws a smooth RGBA gradient and saves it as PNG through gdk-pixbuf: the
// sample image of the demo and the large input of the imgembed benchmark.
// With a third argument it also writes the packed pixel bytes, so peers
// that read raw bytes (xxd -i) get the same amount of data.
#include <cstdio>
#include <cstdlib>

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace {

GdkPixbuf* draw_gradient(int width, int height) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
    guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
    const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
    const int x_span = width > 1 ? width - 1 : 1;
    const int y_span = height > 1 ? height - 1 : 1;
    for (int y = 0; y < height; y++) {
        guchar* p = rows + static_cast<gsize>(y) * static_cast<gsize>(rowstride);
        for (int x = 0; x < width; x++, p += 4) {
            p[0] = static_cast<guchar>(255 * x / x_span);
            p[1] = static_cast<guchar>(255 * y / y_span);
            p[2] = static_cast<guchar>(255 - 255 * (x + y) / (x_span + y_span));
            p[3] = static_cast<guchar>(128 + 127 * x / x_span);
        }
    }
    return pixbuf;
}

bool write_packed(GdkPixbuf* pixbuf, const char* path) {
    FILE* out = fopen(path, "wb");
    if (out == nullptr) return false;
    const int rowstride = gdk_pixbuf_get_rowstride(pixbuf);
    const auto row_bytes = static_cast<size_t>(gdk_pixbuf_get_width(pixbuf)) * 4;
    const guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < gdk_pixbuf_get_height(pixbuf); y++)
        fwrite(rows + static_cast<gsize>(y) * static_cast<gsize>(rowstride), 1, row_bytes, out);
    const bool written = fflush(out) == 0 && ferror(out) == 0;
    return fclose(out) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        fprintf(stderr, "usage: %s WIDTH HEIGHT OUT.png [OUT.raw]\n", argv[0]);
        return 2;
    }
    const int width = atoi(argv[1]);
    const int height = atoi(argv[2]);
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768) {
        fprintf(stderr, "%s: width and height must lie in 1..32768\n", argv[0]);
        return 2;
    }
    GdkPixbuf* pixbuf = draw_gradient(width, height);
    GError* error = nullptr;
    if (!gdk_pixbuf_save(pixbuf, argv[3], "png", &error, nullptr)) {
        fprintf(stderr, "%s: %s\n", argv[3], error->message);
        return 1;
    }
    if (argc == 5 && !write_packed(pixbuf, argv[4])) {
        fprintf(stderr, "%s: cannot write\n", argv[4]);
        return 1;
    }
    g_object_unref(pixbuf);
    return 0;
}
