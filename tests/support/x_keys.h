// SPDX-License-Identifier: LGPL-2.1-or-later
// Keys typed the way a user's keyboard sends them: through the X server
// (xdotool over XTEST) to the window that has the input focus, while the
// toolkit's main loop runs. Needs ensure_gtk_display() first.
#pragma once

#include <gtk/gtk.h>

#include <vector>

namespace extrakit::testing {

// Gives `toplevel` (shown) the X input focus and waits until the toolkit knows it.
// Fails the test when that does not happen.
void focus_toplevel(GtkWidget* toplevel);

// Presses and releases each key (an X keysym value) in turn. A keysym that no
// key of the server's keyboard carries is first given a spare keycode, as a
// user's own layout would provide it. Returns once the toolkit has handled
// every event.
void press_keys(const std::vector<guint>& keyvals);

}  // namespace extrakit::testing
