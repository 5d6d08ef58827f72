// SPDX-License-Identifier: LGPL-2.1-or-later
// Renders a strip of sample images, each decoded by gdk-pixbuf from its file
// (through our plug-ins when GDK_PIXBUF_MODULE_FILE names the build tree's
// cache), enlarged without smoothing so single pixels stay visible.
//
// Usage: sample_strip OUTPUT.png LABEL FILE [LABEL FILE]...
#include <gtk/gtk.h>

#include <cstdio>

#include "window_capture.h"

namespace {

constexpr int kZoom = 3;

GtkWidget* sample_cell(const char* label, const char* file) {
    GError* error = nullptr;
    GdkPixbuf* decoded = gdk_pixbuf_new_from_file(file, &error);
    if (decoded == nullptr) {
        std::fprintf(stderr, "%s: %s\n", file, error->message);
        g_error_free(error);
        return nullptr;
    }
    GdkPixbuf* zoomed =
        gdk_pixbuf_scale_simple(decoded, gdk_pixbuf_get_width(decoded) * kZoom,
                                gdk_pixbuf_get_height(decoded) * kZoom, GDK_INTERP_NEAREST);
    GtkWidget* cell = gtk_vbox_new(FALSE, 4);
    gtk_box_pack_start(GTK_BOX(cell), gtk_image_new_from_pixbuf(zoomed), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(cell), gtk_label_new(label), FALSE, FALSE, 0);
    g_object_unref(zoomed);
    g_object_unref(decoded);
    return cell;
}

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s OUTPUT.png LABEL FILE [LABEL FILE]...\n", argv[0]);
        return 2;
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_container_set_border_width(GTK_CONTAINER(window), 8);
    GtkWidget* strip = gtk_hbox_new(FALSE, 12);
    gtk_container_add(GTK_CONTAINER(window), strip);
    for (int i = 2; i + 1 < argc; i += 2) {
        GtkWidget* cell = sample_cell(argv[i], argv[i + 1]);
        if (cell == nullptr) return 1;
        gtk_box_pack_start(GTK_BOX(strip), cell, FALSE, FALSE, 0);
    }
    gtk_widget_show_all(window);
    return save_window_png(window, argv[1]) ? 0 : 1;
}
