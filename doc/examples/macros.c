/* SPDX-License-Identifier: LGPL-2.1-or-later */
/* The macros shape: the size and the pixel bytes, with a decoder for the
 * run-length encoding; no gdk-pixbuf needed at run time, only GLib's types.
 *   imgembed --macros --decoder --name=logo logo.ras > logo.h
 *   cc macros.c $(pkg-config --cflags glib-2.0)
 */
#include <glib.h>
#include <stdio.h>
#include <string.h> /* LOGO_RUN_LENGTH_DECODE uses memcpy */

#include "logo.h"

int main(void) {
    /* Rows are LOGO_ROWSTRIDE bytes apart, padding included. */
    enum { kBytes = LOGO_ROWSTRIDE * LOGO_HEIGHT };
    static guint8 pixels[kBytes];
    LOGO_RUN_LENGTH_DECODE(pixels, LOGO_RLE_PIXEL_DATA, kBytes / LOGO_BYTES_PER_PIXEL,
                           LOGO_BYTES_PER_PIXEL);

    printf("%dx%d\n", LOGO_WIDTH, LOGO_HEIGHT);
    for (int y = 0; y < LOGO_HEIGHT; y++) {
        for (int x = 0; x < LOGO_WIDTH; x++) {
            const guint8 *p = pixels + y * LOGO_ROWSTRIDE + x * LOGO_BYTES_PER_PIXEL;
            printf("%02x%02x%02x ", p[0], p[1], p[2]);
        }
        printf("\n");
    }
    return 0;
}
