// SPDX-License-Identifier: LGPL-2.1-or-later
// Reading the stream across the host's pieces: single bytes come from the
// carry-over buffer first and from the current input after it, and a
// multi-byte integer that a piece cuts short is pushed back whole to wait
// for the next piece.
#pragma once

#include "wbmp_context.h"

namespace extrakit::wapimage {

// Gathers exactly `count` bytes into `out` and advances the input, or
// changes nothing and returns FALSE when carry and input together hold fewer.
gboolean getin(wbmp_context* context, const guchar** buf, guint* size, guchar* out, guint count);

// Appends `len` bytes to the carry-over buffer, or stores none of them and
// returns FALSE when they do not fit.
gboolean save_rest(wbmp_context* context, const guchar* data, guint len);

// Decodes one multi-byte integer into `value`; FALSE means it is not complete
// yet and its bytes wait in the carry-over buffer.
gboolean get_mbi(wbmp_context* context, const guchar** buf, guint* size, gint* value);

}  // namespace extrakit::wapimage
