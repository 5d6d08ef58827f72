// SPDX-License-Identifier: LGPL-2.1-or-later
// Pixel encoding and C rendering are gdk-pixbuf's; this file picks the
// identifier, the encoding and the dump type, and routes the text.
#include "csource.h"

#include <cerrno>

#include <gdk-pixbuf/gdk-pixdata.h>
#include <glib/gprintf.h>

#include "settings.h"

void print_csource(FILE* f_out, GdkPixbuf* pixbuf) { (void)print_csource_checked(f_out, pixbuf); }

int print_csource_checked(FILE* f_out, GdkPixbuf* pixbuf) {
    GdkPixdata pixdata;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gpointer free_me = gdk_pixdata_from_pixbuf(&pixdata, pixbuf, use_rle);
    G_GNUC_END_IGNORE_DEPRECATIONS

    guint32 dump_type = gen_ctype | gen_type;
    if (with_decoder) dump_type |= GDK_PIXDATA_DUMP_RLE_DECODER;

    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GString* gstring =
        gdk_pixdata_to_csource(&pixdata, image_name, static_cast<GdkPixdataDumpType>(dump_type));
    G_GNUC_END_IGNORE_DEPRECATIONS

    // Text longer than the stream's buffer is written inside this call: its
    // errno is the reason, and nothing later keeps it.
    const int write_error = g_fprintf(f_out, "%s\n", gstring->str) < 0 ? errno : 0;
    g_string_free(gstring, TRUE);
    g_free(free_me);
    return write_error;
}

gboolean output_written(FILE* f_out, int write_error) {
    int error = write_error;
    if (fflush(f_out) != 0 && error == 0) error = errno;
    if (error == 0 && ferror(f_out)) error = EIO;  // failed where no errno was kept
    if (error == 0) return TRUE;
    g_fprintf(stderr, "imgembed: failed to write output: %s\n", g_strerror(error));
    return FALSE;
}
