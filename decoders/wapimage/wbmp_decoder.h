// SPDX-License-Identifier: LGPL-2.1-or-later
// The WBMP decoder's three load operations, for the module record.
#pragma once

#include "loader_frame.h"

namespace extrakit::wapimage {

gpointer gdk_pixbuf__wbmp_image_begin_load(GdkPixbufModuleSizeFunc size_func,
                                           GdkPixbufModulePreparedFunc prepared_func,
                                           GdkPixbufModuleUpdatedFunc updated_func,
                                           gpointer user_data, GError** error);
gboolean gdk_pixbuf__wbmp_image_load_increment(gpointer data, const guchar* buf, guint size,
                                               GError** error);
gboolean gdk_pixbuf__wbmp_image_stop_load(gpointer data, GError** error);

}  // namespace extrakit::wapimage
