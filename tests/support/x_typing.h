// SPDX-License-Identifier: LGPL-2.1-or-later
// Typing through the X server, with no toolkit: xdotool presses the keys
// (over XTEST) for the window that has the input focus, after
// map_missing_keysyms. Shared by the GTK+ 2 and GTK 4 tests.
#pragma once

#include <glib.h>

#include <vector>

#include "key_chords.h"
#include "x_keymap.h"

namespace extrakit::testing {

// Presses and releases each key in turn with xdotool while the default GLib
// main context runs, so the toolkit handles every event as it comes.
void type_with_xdotool(const std::vector<guint>& keyvals);

// The typing both toolkits' press_keys share: maps the keysyms that no key
// carries, waits until the toolkit's keymap `knows` each, types them and
// returns once the toolkit has handled every event. Fails the test when any
// step does not work.
void press_through_x(Display* display, const std::vector<guint>& keyvals, bool (*knows)(guint));

// Moves the pointer to (x, y) on the root window and clicks the first button there.
void click_with_xdotool(int x, int y);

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
