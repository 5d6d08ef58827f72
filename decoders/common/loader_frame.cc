#include "loader_frame.h"

#include <libintl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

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

namespace {

bool all_zero(const guchar* bytes, gsize length) {
    return length == 0 || (bytes[0] == 0 && std::memcmp(bytes, bytes + 1, length - 1) == 0);
}

}  // namespace

void zero_fill(guchar* memory, gsize length) {
    constexpr gsize kPage = 4096;
    for (gsize at = 0; at < length; at += kPage) {
        const gsize n = MIN(kPage, length - at);
        if (!all_zero(memory + at, n)) std::memset(memory + at, 0, n);
    }
}

void advise_huge_pages(void* memory, gsize length) {
#ifdef MADV_HUGEPAGE
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + length) / page * page;
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)length;
#endif
}

}  // namespace extrakit::decoders
