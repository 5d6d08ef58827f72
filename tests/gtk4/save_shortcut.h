// SPDX-License-Identifier: LGPL-2.1-or-later
// A window's Ctrl+S shortcut as an editor has one, through a real
// GtkShortcutController, recording the text of one field each time it runs:
// what a Save would have written.
#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace extrakit::testing {

// The whole text of an entry or a text view.
std::string text_of(GtkWidget* field);

struct Saves {
    GtkWidget* field = nullptr;
    std::vector<std::string> texts;  // the field's text at each run of the shortcut
};

// Adds the shortcut to `window`; `saves` must outlive the window.
void add_save_shortcut(GtkWidget* window, Saves* saves);

}  // namespace extrakit::testing
