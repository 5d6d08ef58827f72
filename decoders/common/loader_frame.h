// What both decoder plug-ins share: filling the host's format record, building
// the GError of a failed load, and the null-context check of stop-load.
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

// Makes `length` bytes zero, writing only the pages that are not zero yet:
// memory fresh from the system already is, and leaving it unwritten keeps a
// short file that claims a huge image from committing all of that memory.
void zero_fill(guchar* memory, gsize length);

// Asks for transparent huge pages on the page-aligned part of `memory`. A
// decoder writes every byte of a fresh image once, and faulting that memory
// in 2 MiB steps instead of 4 KiB steps roughly halves the cost of the first
// write; so call it right after gdk_pixbuf_new, before any byte is touched.
// Advice only: where the kernel declines, nothing changes.
void advise_huge_pages(void* memory, gsize length);

}  // namespace extrakit::decoders

// The two exports of a loader module; everything else stays hidden.
#define EXTRAKIT_LOADER_EXPORT extern "C" __attribute__((visibility("default")))
