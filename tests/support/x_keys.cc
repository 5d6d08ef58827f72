// SPDX-License-Identifier: LGPL-2.1-or-later
// See x_keys.h: the GTK+ 2 side of x_typing.h.
#include "x_keys.h"

// gtest before Xlib: Xlib's macros (None, Bool) would break gtest's names.
#include <gtest/gtest.h>

#include <gdk/gdkx.h>

#include "x_typing.h"

namespace extrakit::testing {
namespace {

bool toolkit_knows(guint keyval) {
    GdkKeymapKey* keys = nullptr;
    gint n = 0;
    bool known = gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), keyval, &keys, &n);
    g_free(keys);
    return known;
}

}  // namespace

void focus_toplevel(GtkWidget* toplevel) {
    gtk_widget_show_all(toplevel);
    GdkWindow* window = gtk_widget_get_window(toplevel);
    ASSERT_TRUE(iterate_until([&] { return gdk_window_is_viewable(window) == TRUE; }))
        << "the window was never mapped";
    XSetInputFocus(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), RevertToPointerRoot,
                   CurrentTime);
    ASSERT_TRUE(iterate_until([&] {
        return gtk_window_has_toplevel_focus(GTK_WINDOW(toplevel)) == TRUE;
    })) << "the window never got the keyboard focus";
}

void press_keys(const std::vector<guint>& keyvals) {
    press_through_x(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), keyvals, toolkit_knows);
}

}  // namespace extrakit::testing
