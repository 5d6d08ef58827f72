// SPDX-License-Identifier: LGPL-2.1-or-later
// Carry-over reading for the WBMP decoder; see byte_gathering.h.
#include "byte_gathering.h"

#include <cstdint>
#include <cstring>

namespace extrakit::wapimage {

namespace {
constexpr guint kMaxIntegerBytes = 16;
}

gboolean getin(wbmp_context* context, const guchar** buf, guint* size, guchar* out, guint count) {
    if (std::uint64_t{context->carry_len} + *size < count) return FALSE;
    const guint from_carry = MIN(context->carry_len, count);
    std::memcpy(out, context->carry, from_carry);
    const guint from_input = MIN(*size, count - from_carry);
    std::memcpy(out + from_carry, *buf, from_input);
    context->carry_len -= from_carry;
    std::memmove(context->carry, context->carry + from_carry, context->carry_len);
    *buf += from_input;
    *size -= from_input;
    return TRUE;
}

gboolean save_rest(wbmp_context* context, const guchar* data, guint len) {
    if (len > kCarrySize - context->carry_len) return FALSE;
    std::memcpy(context->carry + context->carry_len, data, len);
    context->carry_len += len;
    return TRUE;
}

gboolean get_mbi(wbmp_context* context, const guchar** buf, guint* size, gint* value) {
    guchar gathered[kMaxIntegerBytes];
    guint count = 0;
    *value = 0;
    while (getin(context, buf, size, gathered + count, 1)) {
        const guchar byte = gathered[count++];
        // Bits pushed out at the top are lost; bit 31 makes the value negative.
        *value = static_cast<gint>((static_cast<guint32>(*value) << 7) | (byte & 0x7F));
        if ((byte & 0x80) == 0) return TRUE;
        if (count == kMaxIntegerBytes) break;
    }
    // A one-byte getin fails only on an empty carry, so this always fits.
    if (!save_rest(context, gathered, count))
        g_log("GdkPixbuf", G_LOG_LEVEL_ERROR, "Couldn't save_rest of intbuf");
    return FALSE;
}

}  // namespace extrakit::wapimage
