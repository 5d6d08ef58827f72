// SPDX-License-Identifier: LGPL-2.1-or-later
// The Sun raster decoder's three load operations, for the module record.
#pragma once

#include "loader_frame.h"

namespace extrakit::sunimage {

gpointer gdk_pixbuf__ras_image_begin_load(GdkPixbufModuleSizeFunc size_func,
                                          GdkPixbufModulePreparedFunc prepared_func,
                                          GdkPixbufModuleUpdatedFunc updated_func,
                                          gpointer user_data, GError** error);
gboolean gdk_pixbuf__ras_image_load_increment(gpointer data, const guchar* buf, guint size,
                                              GError** error);
gboolean gdk_pixbuf__ras_image_stop_load(gpointer data, GError** error);

}  // namespace extrakit::sunimage
