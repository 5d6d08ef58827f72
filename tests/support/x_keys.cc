// SPDX-License-Identifier: LGPL-2.1-or-later
// See x_keys.h. xdotool would remap unknown keysyms on the fly, one keystroke
// at a time, which races with the toolkit reading the keyboard map; mapping
// them once beforehand keeps the translation of each key event stable.
#include "x_keys.h"

// gtest before Xlib: Xlib's macros (None, Bool) would break gtest's names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <sys/wait.h>

#include <string>

namespace extrakit::testing {
namespace {

constexpr guint kTimeoutMs = 5000;

// Runs the main loop until `done` or the timeout; false on timeout.
template <typename Done>
bool iterate_until(Done done) {
    bool expired = false;
    guint timer = g_timeout_add(
        kTimeoutMs,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &expired);
    while (!done() && !expired) g_main_context_iteration(nullptr, TRUE);
    if (!expired) g_source_remove(timer);
    return !expired;
}

void drain_events() {
    gdk_display_sync(gdk_display_get_default());
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

bool toolkit_knows(guint keyval) {
    GdkKeymapKey* keys = nullptr;
    gint n = 0;
    bool known = gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), keyval, &keys, &n);
    g_free(keys);
    return known;
}

// Puts every keysym that no key carries on a keycode that carries nothing, on all levels.
void map_missing_keysyms(const std::vector<guint>& keyvals) {
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    int min_code = 0, max_code = 0, per_code = 0;
    XDisplayKeycodes(display, &min_code, &max_code);
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(min_code),
                                      max_code - min_code + 1, &per_code);
    auto carried = [&](KeySym sym) {
        for (int i = 0; i < (max_code - min_code + 1) * per_code; ++i) {
            if (map[i] == sym) return true;
        }
        return false;
    };
    int code = max_code;
    for (guint keyval : keyvals) {
        if (carried(keyval)) continue;
        auto is_spare = [&](int c) {
            for (int level = 0; level < per_code; ++level) {
                if (map[(c - min_code) * per_code + level] != NoSymbol) return false;
            }
            return true;
        };
        while (code >= min_code && !is_spare(code)) --code;
        ASSERT_GE(code, min_code) << "no spare keycode left for keysym " << keyval;
        for (int level = 0; level < per_code; ++level)
            map[(code - min_code) * per_code + level] = keyval;
        XChangeKeyboardMapping(display, code, per_code, map + (code - min_code) * per_code, 1);
    }
    XFree(map);
    XSync(display, False);
    bool known = iterate_until([&] {
        for (guint keyval : keyvals) {
            if (!toolkit_knows(keyval)) return false;
        }
        return true;
    });
    EXPECT_TRUE(known) << "the toolkit never saw the new keyboard map";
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
    map_missing_keysyms(keyvals);
    std::vector<std::string> args = {"xdotool", "key", "--clearmodifiers", "--delay", "5"};
    for (guint keyval : keyvals) {
        const gchar* name = gdk_keyval_name(keyval);
        ASSERT_NE(name, nullptr) << "no keysym name for " << keyval;
        args.push_back(name);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    GPid pid = 0;
    GError* error = nullptr;
    auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD);
    if (!g_spawn_async(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, &pid, &error)) {
        ADD_FAILURE() << "cannot run xdotool: " << error->message;
        g_error_free(error);
        return;
    }
    int status = -1;
    g_child_watch_add(
        pid,
        [](GPid child, gint wait_status, gpointer out) {
            *static_cast<int*>(out) = wait_status;
            g_spawn_close_pid(child);
        },
        &status);
    // The loop keeps running while xdotool types, so every event is handled as it comes.
    ASSERT_TRUE(iterate_until([&] { return status != -1; })) << "xdotool did not finish";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
    drain_events();
}

}  // namespace extrakit::testing
