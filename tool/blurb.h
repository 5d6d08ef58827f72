// SPDX-License-Identifier: LGPL-2.1-or-later
// The usage text and the version notice of imgembed.
#pragma once

#include <cstdio>

#include <glib.h>

// TRUE writes the usage text, FALSE the version notice.
void print_blurb(FILE* bout, gboolean print_help);
