// SPDX-License-Identifier: LGPL-2.1-or-later
// Conversion of one loaded image into C source text, under the current
// settings (settings.h).
#pragma once

#include <cstdio>

#include <gdk-pixbuf/gdk-pixbuf.h>

// Writes the C text for the image, followed by one line feed.
void print_csource(FILE* f_out, GdkPixbuf* pixbuf);

// The same, returning the errno of a failed write, or 0.
int print_csource_checked(FILE* f_out, GdkPixbuf* pixbuf);

// Flushes the stream; on a failed write (the errno that print_csource_checked
// returned, the flush's own, or an error flag the stream kept) reports it on
// standard error and returns FALSE, so that lost output never ends with status 0.
gboolean output_written(FILE* f_out, int write_error);
