// SPDX-License-Identifier: LGPL-2.1-or-later
// The record that holds everything one WBMP image needs between the host's
// calls: the host's callbacks, which step runs next, the bytes that arrived
// too early to use, and the position of the next pixel.
#pragma once

#include "loader_frame.h"

namespace extrakit::wapimage {

inline constexpr guint kCarrySize = 16;

struct wbmp_context {
    GdkPixbufModulePreparedFunc on_prepared;
    GdkPixbufModuleUpdatedFunc on_updated;
    gpointer callback_data;

    // The first set flag names the step that runs next; none set: complete.
    guint type_pending : 1;    // the type byte
    guint header_pending : 1;  // fixed-header bytes, while bit 7 says more follow
    guint width_pending : 1;   // the width integer
    guint height_pending : 1;  // the height integer; the image is created after it
    guint rows_pending : 1;    // pixel rows

    // Received but not consumed, in stream order; read before the next input.
    guchar carry[kCarrySize];
    guint32 carry_len;

    gint type_byte;  // part of the record's fixed layout: kept, never acted on
    gint image_width;
    gint image_height;
    gint fill_x;    // column that bit 7 of the next data byte describes
    gint fill_row;  // row being filled, 0 = top
    GdkPixbuf* image;
};

}  // namespace extrakit::wapimage
