/* SPDX-License-Identifier: LGPL-2.1-or-later */
/* The stream shape: gdk-pixbuf turns the serialised bytes back into an image.
 *   imgembed --name=logo logo.ras > logo.h
 *   cc stream.c $(pkg-config --cflags --libs gdk-pixbuf-2.0)
 */
/* Inline pixel data is deprecated since gdk-pixbuf 2.32, not removed. */
#define GDK_PIXBUF_VERSION_MIN_REQUIRED GDK_PIXBUF_VERSION_2_30
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <stdio.h>

#include "logo.h"

int main(void) {
    GError *error = NULL;
    GdkPixbuf *pixbuf = gdk_pixbuf_new_from_inline(-1, logo, FALSE, &error);
    if (pixbuf == NULL) {
        fprintf(stderr, "logo: %s\n", error->message);
        return 1;
    }
    int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf), n = gdk_pixbuf_get_n_channels(pixbuf);
    const guint8 *pixels = gdk_pixbuf_get_pixels(pixbuf);

    printf("%dx%d\n", width, height);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const guint8 *p = pixels + y * stride + x * n;
            printf("%02x%02x%02x ", p[0], p[1], p[2]);
        }
        printf("\n");
    }
    g_object_unref(pixbuf);
    return 0;
}
