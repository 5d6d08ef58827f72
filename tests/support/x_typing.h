// Typing through the X server, with no toolkit: keysyms that no key carries
// are put on spare keycodes, and xdotool presses the keys (over XTEST) for the
// window that has the input focus. Shared by the GTK+ 2 and GTK 4 tests.
#pragma once

#include <X11/Xlib.h>
#include <glib.h>

#include <vector>

namespace extrakit::testing {

// Puts every keysym of `keyvals` that no key carries on a keycode that carries
// nothing, on all levels, as a user's own layout would provide it. xdotool
// would remap such keysyms on the fly, one keystroke at a time, which races
// with the toolkit reading the keyboard map; mapping them once beforehand keeps
// the translation of each key event stable. Fails the test when no keycode is left.
void map_missing_keysyms(Display* display, const std::vector<guint>& keyvals);

// Presses and releases each key in turn with xdotool while the default GLib
// main context runs, so the toolkit handles every event as it comes.
void type_with_xdotool(const std::vector<guint>& keyvals);

// Runs the default main context until `done` or five seconds; false on timeout.
template <typename Done>
bool iterate_until(Done done) {
    bool expired = false;
    guint timer = g_timeout_add(
        5000,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &expired);
    while (!done() && !expired) g_main_context_iteration(nullptr, TRUE);
    if (!expired) g_source_remove(timer);
    return !expired;
}

}  // namespace extrakit::testing
