// SPDX-License-Identifier: LGPL-2.1-or-later
// The imgembed command line: sets the settings (settings.h) from the
// argument vector and strips every argument it recognised, leaving the
// program name and the positional arguments in their order.
#pragma once

#include <glib.h>

// Edits the vector in place and may lower the count. Help and version
// write their text to standard error and end the process with status 0.
void parse_args(gint* argc_p, gchar*** argv_p);
