// SPDX-License-Identifier: LGPL-2.1-or-later
// Saves a shown window as a PNG once everything queued for it has been drawn:
// the README's pictures are screenshots of real toolkit windows under Xvfb.
#pragma once

#include <gtk/gtk.h>

bool save_window_png(GtkWidget* window, const char* path);
