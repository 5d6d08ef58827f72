/* SPDX-License-Identifier: LGPL-2.1-or-later */
/* The struct shape: a GdkPixdata record, made into an image on demand.
 *   imgembed --struct --name=logo logo.ras > logo.h
 *   cc struct.c $(pkg-config --cflags --libs gdk-pixbuf-2.0)
 */
/* GdkPixdata is deprecated since gdk-pixbuf 2.32, not removed. */
#define GDK_PIXBUF_VERSION_MIN_REQUIRED GDK_PIXBUF_VERSION_2_30
#include <gdk-pixbuf/gdk-pixdata.h>
#include <stdio.h>

#include "logo.h"

int main(void) {
    GError *error = NULL;
    /* Run-length-encoded pixels are always decoded into a copy. */
    GdkPixbuf *pixbuf = gdk_pixbuf_from_pixdata(&logo, FALSE, &error);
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
