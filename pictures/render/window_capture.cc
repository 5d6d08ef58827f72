// SPDX-License-Identifier: LGPL-2.1-or-later
// See window_capture.h.
#include "window_capture.h"

#include <cstdio>

bool save_window_png(GtkWidget* window, const char* path) {
    // Let the server map the window and the toolkit paint it before reading it back.
    gdk_window_process_all_updates();
    gdk_display_sync(gtk_widget_get_display(window));
    while (gtk_events_pending()) gtk_main_iteration();
    GdkWindow* drawable = gtk_widget_get_window(window);
    int width = 0, height = 0;
    gdk_drawable_get_size(drawable, &width, &height);
    GdkPixbuf* shot =
        gdk_pixbuf_get_from_drawable(nullptr, drawable, nullptr, 0, 0, 0, 0, width, height);
    if (shot == nullptr) return false;
    GError* error = nullptr;
    bool saved = gdk_pixbuf_save(shot, path, "png", &error, "compression", "9", nullptr);
    if (!saved) {
        std::fprintf(stderr, "%s: %s\n", path, error->message);
        g_error_free(error);
    }
    g_object_unref(shot);
    return saved;
}
