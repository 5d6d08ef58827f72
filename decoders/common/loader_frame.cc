// SPDX-License-Identifier: LGPL-2.1-or-later
#include "loader_frame.h"

#include <libintl.h>

namespace extrakit::decoders {

void describe_format(GdkPixbufFormat* info, const FormatDescription& format) {
    // The host's record predates const; it never writes through these.
    info->name = const_cast<gchar*>(format.name);
    info->signature = format.signature;
    info->description = const_cast<gchar*>(format.description);
    info->mime_types = const_cast<gchar**>(format.mime_types);
    info->extensions = const_cast<gchar**>(format.extensions);
    info->flags = GDK_PIXBUF_FORMAT_THREADSAFE;
    info->license = const_cast<gchar*>(format.license);
}

gboolean fail(GError** error, GdkPixbufError code, const char* message) {
    // Literal: a translation must never be read as a format string.
    g_set_error_literal(error, GDK_PIXBUF_ERROR, code, dgettext("gtk20", message));
    return FALSE;
}

bool context_given(const void* context, const char* operation) {
    if (context != nullptr) return true;
    g_return_if_fail_warning("GdkPixbuf", operation, "context != NULL");
    return false;
}

}  // namespace extrakit::decoders
