// SPDX-License-Identifier: LGPL-2.1-or-later
#include "gtk4_window.h"

// gtest before Xlib: Xlib's macros (None, Bool) would break gtest's names.
#include <gtest/gtest.h>

#include <gdk/x11/gdkx.h>

#include "x_server.h"
#include "x_typing.h"

namespace extrakit::testing {
namespace {

// Whether any key of the default display's keymap produces keyval; the key array is freed at once,
// as press_through_x uses only the answer.
bool toolkit_knows(guint keyval) {
    GdkKeymapKey* keys = nullptr;
    int n = 0;
    const bool known = gdk_display_map_keyval(gdk_display_get_default(), keyval, &keys, &n);
    g_free(keys);
    return known;
}

}  // namespace

bool ensure_gtk4_display() {
    // Static: the private X display and gtk_init_check are tried once per process; every later
    // call returns that result, adding a failure each time it is false.
    static const bool ready = use_private_x_display() && gtk_init_check() == TRUE;
    if (!ready) ADD_FAILURE() << "no X server: Xvfb could not be started or gtk_init failed";
    return ready;
}

GtkWidget* focused_window(GtkWidget* child) {
    GtkWidget* window = gtk_window_new();
    gtk_window_set_child(GTK_WINDOW(window), child);
    gtk_window_present(GTK_WINDOW(window));
    if (!iterate_until([&] { return gtk_widget_get_mapped(window) == TRUE; })) {
        ADD_FAILURE() << "the window was never mapped";
        return nullptr;
    }
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
    // The X focus is set only once the window is mapped, then GTK must report the window active,
    // so keys pressed afterwards reach its child; if either wait times out, the function returns
    // null.
    XSetInputFocus(gdk_x11_display_get_xdisplay(gdk_display_get_default()),
                   gdk_x11_surface_get_xid(surface), RevertToPointerRoot, CurrentTime);
    if (!iterate_until([&] { return gtk_window_is_active(GTK_WINDOW(window)) == TRUE; })) {
        ADD_FAILURE() << "the window never got the keyboard focus";
        return nullptr;
    }
    return window;
}

void press_keys(const std::vector<guint>& keyvals) {
    press_through_x(gdk_x11_display_get_xdisplay(gdk_display_get_default()), keyvals,
                    toolkit_knows);
}

}  // namespace extrakit::testing
