// SPDX-License-Identifier: LGPL-2.1-or-later
// Thai for keyboards that send Latin-1 key values: each key value from
// nobreakspace (0x00A0) to ydiaeresis (0x00FF) is read as a TIS-620 byte and
// gives the Thai character at the same offset from U+0E00 (exclamdown → ก).
// The rows cover the whole range, the nine positions without a Thai character
// included, and every key is a sequence of its own.
#pragma once

#include "compose_table.h"
#include "keysyms.h"

namespace extrakit::im {

inline constexpr guint16 kThaiBlock = 0x0E00;
inline constexpr std::size_t kThaiBrokenRows = 96;

namespace detail {

template <std::size_t Rows>
constexpr ComposeTable<Rows * kRowWords> tis620_rows() {
    ComposeTable<Rows * kRowWords> table{};
    for (std::size_t k = 0; k < Rows; ++k) {
        table[k * kRowWords] = static_cast<guint16>(kNobreakspace + k);
        table[k * kRowWords + kRowWords - 1] = static_cast<guint16>(kThaiBlock + k);
    }
    return table;
}

}  // namespace detail

inline constexpr auto thai_broken_compose_seqs = detail::tis620_rows<kThaiBrokenRows>();
static_assert(compose_table_is_valid(thai_broken_compose_seqs, kThaiBrokenRows));

}  // namespace extrakit::im
