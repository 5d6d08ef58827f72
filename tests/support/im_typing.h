// SPDX-License-Identifier: LGPL-2.1-or-later
// Typing into the toolkit's own input-method machinery under a private X
// server. The context comes from the build tree's module cache (host_env sets
// GTK_IM_MODULE_FILE), so only this project's plug-ins can answer.
#pragma once

#include <gtk/gtk.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace extrakit::testing {

// Starts this process's own Xvfb (once; `Xvfb :N -displayfd`, killed at exit), sets DISPLAY and
// calls gtk_init. Fails the test (ADD_FAILURE) when no server can be started.
void ensure_gtk_display();

// The text that typing `keyvals` (X keysym values) yields in a fresh context of the input method
// `context_id`, created through the toolkit's multicontext from the build tree's cache and attached
// to a realized window: every "commit" signal's text in order, plus, for a key press the context
// does not filter, the key's own character (as a text entry would insert it). Pending preedit is
// not included. Fails the test unless the context comes from a module in the build tree.
std::string typed_text(const char* context_id, std::initializer_list<guint> keyvals);
// The same for keys kept in a table of cases (an initializer_list member would dangle there).
std::string typed_text(const char* context_id, const std::vector<guint>& keyvals);

}  // namespace extrakit::testing
