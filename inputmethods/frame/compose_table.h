// SPDX-License-Identifier: LGPL-2.1-or-later
// Compose tables as the toolkit's simple context reads them: rows of four key
// words (typing order, padded with 0) and the character as high and low word.
// `compose_table_is_valid` proves at compile time what the context's binary
// search relies on; every table header calls it from a static_assert with the
// table's one declared row count, the array's size being deduced from its rows.
#pragma once

#include <glib.h>

#include <array>
#include <cstddef>

#include "compose_row.h"

namespace extrakit::im {

template <std::size_t Words>
using ComposeTable = std::array<guint16, Words>;

namespace detail {

// A row's key words compared as unsigned numbers from the first key on.
constexpr int compare_keys(const guint16* a, const guint16* b) {
    for (std::size_t i = 0; i < kMaxKeys; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

constexpr bool row_is_well_formed(const guint16* row) {
    if (row[0] == 0) return false;  // a sequence has at least one key
    bool ended = false;
    for (std::size_t i = 0; i < kMaxKeys; ++i) {
        if (row[i] == 0)
            ended = true;
        else if (ended)
            return false;  // no key after the first 0
    }
    return row[kMaxKeys] == 0;  // characters lie below U+10000
}

}  // namespace detail

template <std::size_t Words>
constexpr bool compose_table_is_valid(const ComposeTable<Words>& table, std::size_t declared_rows) {
    if (Words % kRowWords != 0 || Words / kRowWords != declared_rows) return false;
    for (std::size_t r = 0; r < declared_rows; ++r) {
        const guint16* row = table.data() + r * kRowWords;
        if (!detail::row_is_well_formed(row)) return false;
        if (r > 0 && detail::compare_keys(row - kRowWords, row) >= 0) return false;
    }
    return true;
}

template <std::size_t Words>
constexpr std::size_t row_count(const ComposeTable<Words>&) {
    return Words / kRowWords;
}

}  // namespace extrakit::im
