// SPDX-License-Identifier: LGPL-2.1-or-later
// A private Xvfb for one test process: started on first use on a display
// number the server picks itself, and stopped when the process ends.
#pragma once

#include <string>

namespace extrakit::testing {

// The display name (":N") of this process's server, or "" when none could start.
const std::string& private_x_display();

// Points this process's toolkit at that server (DISPLAY, and GTK 4's X11
// backend); false when none could start.
bool use_private_x_display();

}  // namespace extrakit::testing
