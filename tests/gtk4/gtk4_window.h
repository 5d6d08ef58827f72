// SPDX-License-Identifier: LGPL-2.1-or-later
// A GTK 4 window under this process's own Xvfb, given the X input focus, and
// keys typed into it through the X server as a user's keyboard sends them.
#pragma once

#include <gtk/gtk.h>

#include <vector>

namespace extrakit::testing {

// Starts the private Xvfb (once), picks GTK 4's X11 backend and initialises
// GTK 4. Fails the test when either does not work.
bool ensure_gtk4_display();

// A shown window holding `child`, with the X input focus; null after a failure.
GtkWidget* focused_window(GtkWidget* child);

// Presses and releases each key (an X keysym value) in turn, keysyms that no
// key carries mapped first; returns once GTK 4 has handled every event.
void press_keys(const std::vector<guint>& keyvals);

}  // namespace extrakit::testing
