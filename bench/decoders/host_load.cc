// SPDX-License-Identifier: LGPL-2.1-or-later
// The whole-process road a viewer takes: gdk_pixbuf_new_from_file picks the
// plug-in from the loader cache named by GDK_PIXBUF_MODULE_FILE, decodes the
// file and hands back the image, which is then released.
// Usage: host_load FILE
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(argv[1], &error);
    if (pixbuf == nullptr) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error != nullptr ? error->message : "not loaded");
        return 1;
    }
    g_object_unref(pixbuf);
    return 0;
}
