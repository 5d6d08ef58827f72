// SPDX-License-Identifier: LGPL-2.1-or-later
// Ç and ç three ways each: the dead acute key, or the compose key with an
// apostrophe before or after the letter.
#pragma once

#include "compose_table.h"
#include "keysyms.h"

namespace extrakit::im {

inline constexpr std::size_t kCedillaRows = 6;

// One table row per line, aligned by hand.
// clang-format off
inline constexpr auto cedilla_compose_seqs = std::to_array<guint16>({
    kDeadAcute, 'C', 0, 0,   0, 0x00C7,  // dead_acute C      → Ç
    kDeadAcute, 'c', 0, 0,   0, 0x00E7,  // dead_acute c      → ç
    kMultiKey, '\'', 'C', 0, 0, 0x00C7,  // Multi_key ' C     → Ç
    kMultiKey, '\'', 'c', 0, 0, 0x00E7,  // Multi_key ' c     → ç
    kMultiKey, 'C', '\'', 0, 0, 0x00C7,  // Multi_key C '     → Ç
    kMultiKey, 'c', '\'', 0, 0, 0x00E7,  // Multi_key c '     → ç
});
// clang-format on
static_assert(compose_table_is_valid(cedilla_compose_seqs, kCedillaRows));

}  // namespace extrakit::im
