// SPDX-License-Identifier: LGPL-2.1-or-later
// What both decoder plug-ins share: filling the host's format record, building
// the GError of a failed load, and the null-context check of stop-load
// (image_memory.h has the image's memory).
#pragma once

#define GDK_PIXBUF_ENABLE_BACKEND
#include <gdk-pixbuf/gdk-pixbuf-io.h>
#undef GDK_PIXBUF_ENABLE_BACKEND

#include <glib.h>

namespace extrakit::decoders {

// The static description of one format; the host keeps the pointers for as
// long as the module is loaded.
struct FormatDescription {
    const char* name;
    GdkPixbufModulePattern* signature;  // one pattern, then an all-zero entry
    const char* description;
    const char* const* mime_types;  // null-terminated
    const char* const* extensions;  // null-terminated
    const char* license;
};

// Writes the seven members the host reads; `domain` and `disabled` stay as given.
void describe_format(GdkPixbufFormat* info, const FormatDescription& format);

// Sets `error` in the gdk-pixbuf domain with `message` translated under
// "gtk20" and returns FALSE, so a failing step can `return fail(...)`.
gboolean fail(GError** error, GdkPixbufError code, const char* message);

// stop-load's precondition: logs GLib's failed-precondition warning in the
// "GdkPixbuf" domain, naming `operation`, when `context` is null.
bool context_given(const void* context, const char* operation);

}  // namespace extrakit::decoders

// The two exports of a loader module; everything else stays hidden.
#define EXTRAKIT_LOADER_EXPORT extern "C" __attribute__((visibility("default")))
