// SPDX-License-Identifier: LGPL-2.1-or-later
#include "fuzz_driver.h"

#include <gmodule.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace extrakit::fuzz {
namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "decoder contract broken: %s\n", what);
    std::abort();
}

#define REQUIRE(condition)                    \
    do {                                      \
        if (!(condition)) broken(#condition); \
    } while (false)

struct Watch {
    bool want_zero_size = false;
    bool zero_size_given = false;
    int prepared_calls = 0;
    GdkPixbuf* pixbuf = nullptr;  // our own reference, taken when prepared
};

void on_size(gint* width, gint* height, gpointer data) {
    auto* watch = static_cast<Watch*>(data);
    REQUIRE(watch->prepared_calls == 0);
    REQUIRE(*width > 0 && *height > 0);
    if (watch->want_zero_size) {
        *width = 0;
        watch->zero_size_given = true;
    }
}

void on_prepared(GdkPixbuf* pixbuf, GdkPixbufAnimation* animation, gpointer data) {
    auto* watch = static_cast<Watch*>(data);
    REQUIRE(!watch->zero_size_given);
    REQUIRE(++watch->prepared_calls == 1);
    REQUIRE(pixbuf != nullptr && animation == nullptr);
    REQUIRE(gdk_pixbuf_get_bits_per_sample(pixbuf) == 8);
    watch->pixbuf = GDK_PIXBUF(g_object_ref(pixbuf));
}

void on_updated(GdkPixbuf* pixbuf, int x, int y, int width, int height, gpointer data) {
    auto* watch = static_cast<Watch*>(data);
    REQUIRE(watch->pixbuf != nullptr && pixbuf == watch->pixbuf);
    REQUIRE(x >= 0 && y >= 0 && width > 0 && height > 0);
    REQUIRE(x + width <= gdk_pixbuf_get_width(pixbuf));
    REQUIRE(y + height <= gdk_pixbuf_get_height(pixbuf));
}

// Piece sizes from 1 to `largest`, drawn from `seed`.
class PieceSizes {
public:
    PieceSizes(std::uint8_t largest, std::uint32_t seed)
        : largest_(largest), state_(seed * 747796405u + 1) {}
    std::size_t next(std::size_t left) {
        if (largest_ == 0) return left;
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        const std::size_t want = 1 + state_ % largest_;
        return want < left ? want : left;
    }

private:
    std::uint8_t largest_;
    std::uint32_t state_;
};

// One call; each piece lives in a buffer of exactly its size, so a read past
// it is caught by the sanitizer.
bool feed(const GdkPixbufModule& module, gpointer context, const std::uint8_t* piece,
          std::size_t size, const Watch& watch) {
    const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[size]);
    if (size > 0) std::memcpy(exact.get(), piece, size);
    GError* error = nullptr;
    const gboolean ok =
        module.load_increment(context, exact.get(), static_cast<guint>(size), &error);
    if (ok) {
        REQUIRE(error == nullptr);
        return true;
    }
    // Only the size callback's zero answer fails without an error.
    REQUIRE(error != nullptr || watch.zero_size_given);
    if (error != nullptr) REQUIRE(error->domain == GDK_PIXBUF_ERROR && error->message != nullptr);
    g_clear_error(&error);
    return false;
}

}  // namespace

const GdkPixbufModule* open_decoder(const char* env_var, const char* fallback) {
    // Any warning from the libraries means the decoder misused them.
    g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
    const char* path = std::getenv(env_var);
    if (path == nullptr) path = fallback;
    GModule* handle = g_module_open(path, G_MODULE_BIND_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "cannot open %s: %s\n", path, g_module_error());
        std::abort();
    }
    gpointer fill_vtable = nullptr;
    if (!g_module_symbol(handle, "fill_vtable", &fill_vtable)) broken("fill_vtable exported");
    static GdkPixbufModule module{};
    reinterpret_cast<GdkPixbufModuleFillVtableFunc>(fill_vtable)(&module);
    REQUIRE(module.begin_load != nullptr && module.load_increment != nullptr &&
            module.stop_load != nullptr);
    return &module;
}

void drive_decoder(const GdkPixbufModule& module, const std::uint8_t* data, std::size_t size) {
    std::uint8_t largest_piece = 0;
    std::uint8_t flags = 0;
    if (size >= kControlBytes) {
        size -= kControlBytes;
        largest_piece = data[size];
        flags = data[size + 1];
    }
    Watch watch;
    watch.want_zero_size = (flags & kZeroSize) != 0;
    PieceSizes pieces(largest_piece, flags >> 2);

    GError* error = nullptr;
    gpointer context = module.begin_load(on_size, on_prepared, on_updated, &watch, &error);
    REQUIRE(context != nullptr && error == nullptr);
    for (std::size_t at = 0; at < size;) {
        const std::size_t n = pieces.next(size - at);
        if (!feed(module, context, data + at, n, watch)) break;
        at += n;
        if ((flags & kEmptyPieces) != 0 && !feed(module, context, data + at, 0, watch)) break;
    }
    REQUIRE(module.stop_load(context, &error) == TRUE);
    REQUIRE(error == nullptr);
    if (watch.pixbuf != nullptr) {
        // stop-load dropped the decoder's reference; ours is the last one.
        REQUIRE(G_OBJECT(watch.pixbuf)->ref_count == 1);
        g_object_unref(watch.pixbuf);
    }
}

}  // namespace extrakit::fuzz

// Read by AddressSanitizer when it is linked in. Images of several GiB are
// really allocated (lazily: only the pages a file fills cost), so headers
// around the 2 GiB and 4 GiB marks reach every road of the decoders; only
// claims beyond 12 GiB fail, taking the decoders' real out-of-memory road.
// libFuzzer's own limit must sit above this one (-malloc_limit_mb=16384).
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:max_allocation_size_mb=12288";
}
