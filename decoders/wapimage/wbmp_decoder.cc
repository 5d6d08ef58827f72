// SPDX-License-Identifier: LGPL-2.1-or-later
// The WBMP decoder: the host's three load operations and the state machine
// they drive. The stream is read in a fixed order of steps (type, fixed
// header, width, height, rows); the pending flags of the context say which
// step runs next, so a piece of input may end anywhere.
#include <cstdint>
#include <cstring>

#include "byte_gathering.h"
#include "image_memory.h"
#include "row_expansion.h"
#include "wbmp_context.h"
#include "wbmp_decoder.h"

namespace extrakit::wapimage {
namespace {

using decoders::fail;

constexpr const char* kZeroWidth = "Image has zero width";
constexpr const char* kZeroHeight = "Image has zero height";
constexpr const char* kNoMemory = "Not enough memory to load image";
constexpr const char* kRestTooLong = "Couldn't save the rest";

enum class Outcome {
    kStepDone,    // the step finished; the next one may run
    kOutOfInput,  // the step waits for the next piece
    kFailed,      // the error is set
};

Outcome read_single_byte(wbmp_context* context, const guchar** buf, guint* size, guchar* byte) {
    return getin(context, buf, size, byte, 1) ? Outcome::kStepDone : Outcome::kOutOfInput;
}

Outcome read_type(wbmp_context* context, const guchar** buf, guint* size) {
    guchar byte = 0;
    if (read_single_byte(context, buf, size, &byte) == Outcome::kOutOfInput)
        return Outcome::kOutOfInput;
    context->type_byte = byte;  // every type reads alike
    context->type_pending = FALSE;
    return Outcome::kStepDone;
}

Outcome read_header_byte(wbmp_context* context, const guchar** buf, guint* size) {
    guchar byte = 0;
    if (read_single_byte(context, buf, size, &byte) == Outcome::kOutOfInput)
        return Outcome::kOutOfInput;
    if ((byte & 0x80) == 0) context->header_pending = FALSE;
    return Outcome::kStepDone;
}

Outcome read_width(wbmp_context* context, const guchar** buf, guint* size, GError** error) {
    if (!get_mbi(context, buf, size, &context->image_width)) return Outcome::kOutOfInput;
    context->width_pending = FALSE;
    if (context->image_width <= 0) {
        fail(error, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kZeroWidth);
        return Outcome::kFailed;
    }
    return Outcome::kStepDone;
}

Outcome create_image(wbmp_context* context, GError** error) {
    context->image = decoders::new_image(false, context->image_width, context->image_height);
    if (context->image == nullptr) {
        fail(error, GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY, kNoMemory);
        return Outcome::kFailed;
    }
    if (context->on_prepared != nullptr)
        context->on_prepared(context->image, nullptr, context->callback_data);
    return Outcome::kStepDone;
}

Outcome read_height(wbmp_context* context, const guchar** buf, guint* size, GError** error) {
    if (!get_mbi(context, buf, size, &context->image_height)) return Outcome::kOutOfInput;
    context->height_pending = FALSE;
    if (context->image_height <= 0) {
        fail(error, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kZeroHeight);
        return Outcome::kFailed;
    }
    return create_image(context, error);
}

// Writes the rest of the row in progress; false when the input ends first.
// Row data never waits in the carry-over buffer, so whole runs of bytes are
// expanded straight from the input.
bool fill_row_bytes(wbmp_context* context, guchar* row, const guchar** buf, guint* size) {
    const gint width = context->image_width;
    while (context->fill_x < width) {
        guint count = 1;
        guchar byte = 0;
        const guchar* data = &byte;
        if (context->carry_len > 0) {
            if (!getin(context, buf, size, &byte, 1)) return false;
        } else {
            const std::int64_t needed =
                (std::int64_t{width} - context->fill_x + kPixelsPerByte - 1) / kPixelsPerByte;
            count = static_cast<guint>(MIN(needed, std::int64_t{*size}));
            if (count == 0) return false;
            data = *buf;
            *buf += count;
            *size -= count;
        }
        expand_bytes(row, context->fill_x, width, data, count);
        context->fill_x += static_cast<gint>(count) * kPixelsPerByte;
    }
    return true;
}

// Reports every row this call touched, the row in progress included.
void report_rows(wbmp_context* context, gint first_row) {
    gint last_row = context->image_height - 1;
    // The row in progress is shown too: what has not arrived of it is still
    // the image's initial black.
    if (context->rows_pending) last_row = context->fill_row;
    if (context->on_updated != nullptr)
        context->on_updated(context->image, 0, first_row, context->image_width,
                            last_row - first_row + 1, context->callback_data);
}

Outcome read_rows(wbmp_context* context, const guchar** buf, guint* size) {
    const gint first_row = context->fill_row;
    guchar* pixels = gdk_pixbuf_get_pixels(context->image);
    const decoders::ImageGeometry geometry = decoders::geometry_of(context->image);
    while (context->fill_row < context->image_height &&
           fill_row_bytes(context, pixels + geometry.row_offset(context->fill_row), buf, size)) {
        ++context->fill_row;
        context->fill_x = 0;
    }
    if (context->fill_row == context->image_height) context->rows_pending = FALSE;
    report_rows(context, first_row);
    return context->rows_pending ? Outcome::kOutOfInput : Outcome::kStepDone;
}

// Runs the step that the first set pending flag names.
Outcome run_next_step(wbmp_context* context, const guchar** buf, guint* size, GError** error) {
    if (context->type_pending) return read_type(context, buf, size);
    if (context->header_pending) return read_header_byte(context, buf, size);
    if (context->width_pending) return read_width(context, buf, size, error);
    if (context->height_pending) return read_height(context, buf, size, error);
    if (context->rows_pending) return read_rows(context, buf, size);
    return Outcome::kOutOfInput;  // complete: whatever follows is trailing
}

}  // namespace

// The size callback is not kept: the image always has the stream's own size.
// The error location is not used: starting a load cannot fail.
gpointer gdk_pixbuf__wbmp_image_begin_load(GdkPixbufModuleSizeFunc,
                                           GdkPixbufModulePreparedFunc prepared_func,
                                           GdkPixbufModuleUpdatedFunc updated_func,
                                           gpointer user_data, GError**) {
    auto* context = static_cast<wbmp_context*>(g_malloc0(sizeof(wbmp_context)));
    context->on_prepared = prepared_func;
    context->on_updated = updated_func;
    context->callback_data = user_data;
    context->type_pending = TRUE;
    context->header_pending = TRUE;
    context->width_pending = TRUE;
    context->height_pending = TRUE;
    context->rows_pending = TRUE;
    return context;
}

gboolean gdk_pixbuf__wbmp_image_load_increment(gpointer data, const guchar* buf, guint size,
                                               GError** error) {
    auto* context = static_cast<wbmp_context*>(data);
    Outcome outcome = Outcome::kStepDone;
    while (outcome == Outcome::kStepDone) outcome = run_next_step(context, &buf, &size, error);
    if (outcome == Outcome::kFailed) return FALSE;
    // Left over only after the last row or behind a 16-byte integer.
    if (size > 0 && !save_rest(context, buf, size))
        return fail(error, GDK_PIXBUF_ERROR_CORRUPT_IMAGE, kRestTooLong);
    return TRUE;
}

gboolean gdk_pixbuf__wbmp_image_stop_load(gpointer data, GError**) {
    if (!decoders::context_given(data, "gdk_pixbuf__wbmp_image_stop_load")) return TRUE;
    auto* context = static_cast<wbmp_context*>(data);
    if (context->image != nullptr) g_object_unref(context->image);
    g_free(context);
    return TRUE;
}

}  // namespace extrakit::wapimage
