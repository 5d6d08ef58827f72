// Conversion of one loaded image into C source text, under the current
// settings (settings.h).
#pragma once

#include <cstdio>

#include <gdk-pixbuf/gdk-pixbuf.h>

// Writes the C text for the image, followed by one line feed.
void print_csource(FILE* f_out, GdkPixbuf* pixbuf);

// Flushes the stream; on a failed write reports it on standard error and
// returns FALSE, so that lost output never ends with status 0.
gboolean output_written(FILE* f_out);
