// Pixel encoding and C rendering are gdk-pixbuf's; this file picks the
// identifier, the encoding and the dump type, and routes the text.
#include "csource.h"

#include <cerrno>

#include <gdk-pixbuf/gdk-pixdata.h>
#include <glib/gprintf.h>

#include "settings.h"

void print_csource(FILE* f_out, GdkPixbuf* pixbuf) {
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

    g_fprintf(f_out, "%s\n", gstring->str);
    g_string_free(gstring, TRUE);
    g_free(free_me);
}

gboolean output_written(FILE* f_out) {
    int error = 0;
    if (fflush(f_out) != 0)
        error = errno;
    else if (ferror(f_out))
        error = EIO;  // an earlier write failed; its errno is gone
    if (error == 0) return TRUE;
    g_fprintf(stderr, "imgembed: failed to write output: %s\n", g_strerror(error));
    return FALSE;
}
