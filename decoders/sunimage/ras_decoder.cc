// SPDX-License-Identifier: LGPL-2.1-or-later
// The Sun raster decoder: the image's RasLoadContext, the steps that fill it
// and the host's three load operations. The host hands over the file in
// pieces cut anywhere; every half-read header, pending run-length code and
// partial row waits in the context. Whole rows are converted straight from
// the host's buffer when nothing is pending; only piece boundaries go through
// row_buffer.

#include "ras_decoder.h"

#include "image_memory.h"
#include "kernels.h"

#include <algorithm>
#include <cstring>

namespace extrakit::sunimage {
namespace {

using decoders::context_given;
using decoders::fail;

constexpr gint32 kHeaderSize = 32;
constexpr gint32 kMaxMapLength = 768;
constexpr std::size_t kHeaderBufferSize = kHeaderSize + kMaxMapLength;
constexpr guint32 kTypeRunLength = 2;

constexpr const char* kBogusHeader = "RAS image has bogus header data";
constexpr const char* kUnknownType = "RAS image has unknown type";
constexpr const char* kUnsupported = "unsupported RAS image variation";
constexpr const char* kNoMemory = "Not enough memory to load RAS image";

// The header in file order. magic and length belong to the record's fixed
// layout: the host matched the magic already, and the length is never read.
struct RasHeader {
    gint32 magic;
    gint32 width;
    gint32 height;
    gint32 depth;
    gint32 length;
    gint32 type;
    gint32 maptype;
    gint32 maplength;
};

struct RasLoadContext {
    GdkPixbufModuleSizeFunc size_func;
    GdkPixbufModulePreparedFunc prepared_func;
    GdkPixbufModuleUpdatedFunc updated_func;
    gpointer user_data;
    gint32 header_wanted;   // 32, then 32 + maplength once parsed
    guchar* header_buffer;  // header, then colour map; kHeaderBufferSize bytes
    gint32 header_got;
    gint32 row_bytes;     // file row, padded to even
    guchar* row_buffer;   // the row assembled across pieces
    std::size_t row_got;  // advanced by take_plain or by the run-length code alone
    guint32 rows_done;    // also the index of the next row to store
    guint32 bits_per_pixel;
    guint32 rle_state;  // see run_length.h
    RasHeader header;
    GdkPixbuf* pixbuf;
    // Derived once, so the row loops need no lookups through the pixbuf or map.
    guchar* pixels;
    decoders::ImageGeometry geometry;
    bool colours_ready;
    bool grey_ramp;  // 8 bit: the map is index = red = green = blue
    union {
        ColourTables colours;       // 8 bit: RGB of each index
        guchar bit_table[256][24];  // 1 bit: the 8 RGB pixels of each byte
    };
};

// Where load_increment's loop stands; derived from the counters, not stored.
enum class Stage {
    kHeader,     // collecting the 32 header bytes, then the colour map
    kRunLength,  // type 2 data: through the run-length decoder
    kPlain,      // rows stored as they are
};

Stage current_stage(const RasLoadContext* ctx) {
    if (ctx->header_got < ctx->header_wanted) return Stage::kHeader;
    return static_cast<guint32>(ctx->header.type) == kTypeRunLength ? Stage::kRunLength
                                                                    : Stage::kPlain;
}

bool all_rows_done(const RasLoadContext* ctx) {
    return ctx->rows_done >= static_cast<guint32>(ctx->header.height);
}

gint32 read_be32(const guchar* p) {
    return static_cast<gint32>(static_cast<guint32>(p[0]) << 24 | static_cast<guint32>(p[1]) << 16 |
                               static_cast<guint32>(p[2]) << 8 | static_cast<guint32>(p[3]));
}

// Bytes per file row before padding, or -1 for a depth the format lacks.
gint64 unpadded_row_bytes(gint32 width, gint32 depth) {
    const gint64 w = width;
    switch (depth) {
        case 1:
            return (w + 7) / 8;
        case 8:
            return w;
        case 24:
            return w * 3;
        case 32:
            return w * 4;
        default:
            return -1;
    }
}

// Maps without enough entries are completed here, so no pixel reads a byte
// the file never gave (the buffer itself starts zeroed).
void write_default_map(RasLoadContext* ctx) {
    if (ctx->header.maplength != 0) return;
    guchar* map = ctx->header_buffer + kHeaderSize;
    if (ctx->header.depth == 1) {
        constexpr guchar kWhiteBlack[6] = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
        std::memcpy(map, kWhiteBlack, sizeof kWhiteBlack);
    } else if (ctx->header.depth == 8) {
        for (int i = 0; i < 256; ++i) map[i] = static_cast<guchar>(i);  // grey ramp
    }
}

// Returns FALSE when the host's size callback asked for a zero size.
gboolean create_image(RasLoadContext* ctx, GError** error) {
    if (ctx->size_func != nullptr) {
        gint width = ctx->header.width;
        gint height = ctx->header.height;
        ctx->size_func(&width, &height, ctx->user_data);
        if (width == 0 || height == 0) return FALSE;
    }
    ctx->pixbuf = extrakit::decoders::new_image(ctx->header.depth == 32, ctx->header.width,
                                                ctx->header.height);
    if (ctx->pixbuf == nullptr) return fail(error, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY, kNoMemory);
    ctx->pixels = gdk_pixbuf_get_pixels(ctx->pixbuf);
    ctx->geometry = decoders::geometry_of(ctx->pixbuf);
    if (ctx->prepared_func != nullptr) ctx->prepared_func(ctx->pixbuf, nullptr, ctx->user_data);
    return TRUE;
}

// The header step: validates the 32 bytes, then sets up the row buffer and image.
gboolean RAS2State(const guchar* header_bytes, RasLoadContext* ctx, GError** error) {
    RasHeader& h = ctx->header;
    h.width = read_be32(header_bytes + 4);
    h.height = read_be32(header_bytes + 8);
    h.depth = read_be32(header_bytes + 12);
    h.type = read_be32(header_bytes + 20);
    h.maptype = read_be32(header_bytes + 24);
    h.maplength = read_be32(header_bytes + 28);

    if (h.width <= 0 || h.height <= 0 || static_cast<guint32>(h.maplength) > kMaxMapLength)
        return fail(error, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kBogusHeader);
    ctx->header_wanted = kHeaderSize + h.maplength;
    ctx->bits_per_pixel = static_cast<guint32>(h.depth);
    const gint64 unpadded = unpadded_row_bytes(h.width, h.depth);
    if (unpadded < 0) return fail(error, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kUnknownType);
    if (static_cast<guint32>(h.type) > 2 || static_cast<guint32>(h.maptype) > 1)
        return fail(error, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kUnsupported);
    const gint64 padded = unpadded + (unpadded & 1);
    // A row that an int cannot count cannot be held either.
    if (padded > G_MAXINT32) return fail(error, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY, kNoMemory);
    ctx->row_bytes = static_cast<gint32>(padded);

    if (ctx->row_buffer == nullptr) {
        // The block decoder's stores run up to kRowSlack bytes past the row.
        ctx->row_buffer =
            static_cast<guchar*>(g_try_malloc(static_cast<gsize>(ctx->row_bytes) + kRowSlack));
        if (ctx->row_buffer == nullptr)
            return fail(error, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY, kNoMemory);
    }
    if (ctx->pixbuf == nullptr && !create_image(ctx, error)) return FALSE;
    write_default_map(ctx);
    return TRUE;
}

// Called once the colour map is complete: the row converters read only these tables.
void prepare_colours(RasLoadContext* ctx) {
    const guchar* map = ctx->header_buffer + kHeaderSize;
    if (ctx->bits_per_pixel == 8) {
        const int k = ctx->header.maplength / 3;
        for (int i = 0; i < 256; ++i)
            set_colour(ctx->colours, i, map[i], map[k + i], map[2 * k + i]);
        ctx->grey_ramp = is_grey_ramp(ctx->colours);
    } else if (ctx->bits_per_pixel == 1) {
        for (int v = 0; v < 256; ++v) {
            for (int j = 0; j < 8; ++j) {
                const int bit = (v >> (7 - j)) & 1;
                guchar* p = ctx->bit_table[v] + 3 * j;
                p[0] = map[bit];
                p[1] = map[2 + bit];
                p[2] = map[4 + bit];
            }
        }
    }
    ctx->colours_ready = true;
}

// Row converters: `s` is one file row, `d` the image row; both hold `width` pixels.

void OneLine32(const guchar* __restrict s, guchar* __restrict d, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        guint32 bgra;
        std::memcpy(&bgra, s + 4 * i, 4);
        if constexpr (G_BYTE_ORDER == G_LITTLE_ENDIAN) {
            bgra = (bgra & 0xFF00FF00u) | (bgra >> 16 & 0xFFu) | (bgra & 0xFFu) << 16;
        } else {
            bgra = (bgra & 0x00FF00FFu) | (bgra >> 16 & 0xFF00u) | (bgra & 0xFF00u) << 16;
        }
        std::memcpy(d + 4 * i, &bgra, 4);
    }
}

void OneLine24(const guchar* s, guchar* d, std::size_t width) { kernels.bgr_row(s, d, width); }

void OneLine8(const RasLoadContext* ctx, const guchar* s, guchar* d, std::size_t width) {
    if (ctx->grey_ramp)
        kernels.grey_row(s, d, width);
    else
        kernels.palette_row(ctx->colours, s, d, width);
}

void OneLine1(const RasLoadContext* ctx, const guchar* __restrict s, guchar* __restrict d,
              std::size_t width) {
    const std::size_t whole = width / 8;
    for (std::size_t j = 0; j < whole; ++j) std::memcpy(d + 24 * j, ctx->bit_table[s[j]], 24);
    if (width % 8 != 0) std::memcpy(d + 24 * whole, ctx->bit_table[s[whole]], 3 * (width % 8));
}

// Converts one complete file row into image row rows_done and reports it.
void store_row(RasLoadContext* ctx, const guchar* row) {
    if (all_rows_done(ctx)) return;
    const std::size_t width = static_cast<std::size_t>(ctx->header.width);
    guchar* d = ctx->pixels + ctx->geometry.row_offset(ctx->rows_done);
    switch (ctx->bits_per_pixel) {
        case 32:
            OneLine32(row, d, width);
            break;
        case 24:
            OneLine24(row, d, width);
            break;
        case 8:
            OneLine8(ctx, row, d, width);
            break;
        default:
            OneLine1(ctx, row, d, width);
            break;
    }
    ++ctx->rows_done;
    if (ctx->updated_func != nullptr)
        ctx->updated_func(ctx->pixbuf, 0, static_cast<int>(ctx->rows_done - 1), ctx->header.width,
                          1, ctx->user_data);
}

// Finishes the row assembled in row_buffer.
void OneLine(RasLoadContext* ctx) {
    ctx->row_got = 0;
    store_row(ctx, ctx->row_buffer);
}

// Appends bytes to the pending row, finishing it when full; returns how many were taken.
std::size_t append_to_row(RasLoadContext* ctx, const guchar* buf, std::size_t size) {
    const std::size_t n = std::min<std::size_t>(ctx->row_bytes - ctx->row_got, size);
    std::memmove(ctx->row_buffer + ctx->row_got, buf, n);
    ctx->row_got += n;
    if (ctx->row_got >= static_cast<std::size_t>(ctx->row_bytes)) OneLine(ctx);
    return n;
}

// Plain data: whole rows straight from the host's buffer, the rest through row_buffer.
std::size_t take_plain(RasLoadContext* ctx, const guchar* buf, std::size_t size) {
    const std::size_t row_bytes = static_cast<std::size_t>(ctx->row_bytes);
    std::size_t used = 0;
    if (ctx->row_got == 0) {
        while (size - used >= row_bytes && !all_rows_done(ctx)) {
            store_row(ctx, buf + used);
            used += row_bytes;
        }
    }
    if (used < size) used += append_to_row(ctx, buf + used, size - used);
    return used;
}

// The run-length code's sink: a full row_buffer is finished like a plain row.
bool run_length_row_full(void* owner) {
    auto* ctx = static_cast<RasLoadContext*>(owner);
    store_row(ctx, ctx->row_buffer);
    return !all_rows_done(ctx);
}

// Run-length data, through the tiers of run_length.h. Nothing here can fail:
// the error parameter and the result belong to the step's fixed signature.
gboolean DoCompressed(RasLoadContext* ctx, const guchar* buf, guint size, GError** /*error*/) {
    const RowSink sink = {ctx->row_buffer, static_cast<std::size_t>(ctx->row_bytes),
                          run_length_row_full, ctx};
    kernels.decode_run_length(sink, ctx->row_got, ctx->rle_state, buf, buf + size);
    return TRUE;
}

std::size_t take_header(RasLoadContext* ctx, const guchar* buf, std::size_t size) {
    const std::size_t n = std::min<std::size_t>(ctx->header_wanted - ctx->header_got, size);
    std::memmove(ctx->header_buffer + ctx->header_got, buf, n);
    ctx->header_got += static_cast<gint32>(n);
    return n;
}

}  // namespace

// The error location is not used: starting a load cannot fail.
gpointer gdk_pixbuf__ras_image_begin_load(GdkPixbufModuleSizeFunc size_func,
                                          GdkPixbufModulePreparedFunc prepared_func,
                                          GdkPixbufModuleUpdatedFunc updated_func,
                                          gpointer user_data, GError** /*error*/) {
    auto* ctx = static_cast<RasLoadContext*>(g_malloc0(sizeof(RasLoadContext)));
    ctx->size_func = size_func;
    ctx->prepared_func = prepared_func;
    ctx->updated_func = updated_func;
    ctx->user_data = user_data;
    ctx->header_wanted = kHeaderSize;
    ctx->header_buffer = static_cast<guchar*>(g_malloc0(kHeaderBufferSize));
    return ctx;
}

gboolean gdk_pixbuf__ras_image_load_increment(gpointer data, const guchar* buf, guint size,
                                              GError** error) {
    auto* ctx = static_cast<RasLoadContext*>(data);
    std::size_t at = 0;
    while (at < size) {
        if (ctx->pixbuf != nullptr && all_rows_done(ctx)) return TRUE;  // the rest is dropped
        switch (current_stage(ctx)) {
            case Stage::kHeader:
                at += take_header(ctx, buf + at, size - at);
                break;
            case Stage::kRunLength:
                DoCompressed(ctx, buf + at, size - static_cast<guint>(at), error);
                at = size;
                break;
            case Stage::kPlain:
                at += take_plain(ctx, buf + at, size - at);
                break;
        }
        // Re-run after every step: once the image exists it re-derives the same
        // values from the same 32 bytes and creates nothing.
        if (ctx->header_got >= kHeaderSize && !RAS2State(ctx->header_buffer, ctx, error))
            return FALSE;
        if (!ctx->colours_ready && ctx->pixbuf != nullptr && ctx->header_got >= ctx->header_wanted)
            prepare_colours(ctx);
    }
    return TRUE;
}

gboolean gdk_pixbuf__ras_image_stop_load(gpointer data, GError** /*error*/) {
    if (!context_given(data, "gdk_pixbuf__ras_image_stop_load")) return TRUE;
    auto* ctx = static_cast<RasLoadContext*>(data);
    g_free(ctx->row_buffer);
    g_free(ctx->header_buffer);
    if (ctx->pixbuf != nullptr) g_object_unref(ctx->pixbuf);
    g_free(ctx);
    return TRUE;
}

}  // namespace extrakit::sunimage
