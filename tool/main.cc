// SPDX-License-Identifier: LGPL-2.1-or-later
// imgembed: prints C source text that embeds an image (or a list of named
// images) loaded through gdk-pixbuf. The C text goes to standard output,
// usage and diagnostics to standard error; status 0 or 1.
#include <cstdio>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib/gprintf.h>

#include "blurb.h"
#include "command_line.h"
#include "csource.h"
#include "settings.h"

namespace {

// Loads, converts and writes one image; FALSE when something was reported.
gboolean convert_file(const gchar* file_name) {
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(file_name, &error);
    if (pixbuf == nullptr) {
        g_fprintf(stderr, "failed to load \"%s\": %s\n", file_name, error->message);
        g_error_free(error);
        return FALSE;
    }
    const int write_error = print_csource_checked(stdout, pixbuf);
    g_object_unref(pixbuf);
    return output_written(stdout, write_error);
}

int convert_single(gint argc, gchar** argv) {
    if (argc != 2) {
        print_blurb(stderr, TRUE);
        return 1;
    }
    return convert_file(argv[1]) ? 0 : 1;
}

// Odd positions name the image that follows; a trailing name is harmless.
int convert_list(gint argc, gchar** argv) {
    for (gint i = 1; i < argc; i++) {
        if (i % 2 == 1)
            image_name = argv[i];
        else if (!convert_file(argv[i]))
            return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    g_type_init();
    G_GNUC_END_IGNORE_DEPRECATIONS

    parse_args(&argc, &argv);
    return build_list ? convert_list(argc, argv) : convert_single(argc, argv);
}
