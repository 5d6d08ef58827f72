// SPDX-License-Identifier: LGPL-2.1-or-later
// The six process-wide settings of imgembed. The command line sets them
// once (parse_args); the conversion reads them. List mode also repoints
// image_name at each pair's name.
#pragma once

#include <glib.h>

extern guint32 gen_type;   // dump kind: stream, struct or macros
extern guint32 gen_ctype;  // dump modifiers: static and const bits
extern gboolean use_rle;
extern gboolean with_decoder;
extern const gchar* image_name;
extern gboolean build_list;

// Puts every setting back to its initial value; a fresh process never needs
// this, a test that parses many command lines does.
void reset_settings();
