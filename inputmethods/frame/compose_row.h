// SPDX-License-Identifier: LGPL-2.1-or-later
// One row of a compose table, the layout both toolkits' simple contexts read
// and every table, both frames and the matcher share: up to four key values in
// typing order, padded with 0, then the character as high and low 16-bit
// word. Standard types only, so that the toolkit-free matcher needs no GLib.
#pragma once

#include <cstddef>
#include <cstdint>

namespace extrakit::im {

inline constexpr std::size_t kMaxKeys = 4;
inline constexpr std::size_t kRowWords = kMaxKeys + 2;

// The character a row gives, from its last two words.
constexpr char32_t row_character(const std::uint16_t* row) {
    return static_cast<char32_t>(row[kMaxKeys]) << 16 | row[kMaxKeys + 1];
}

}  // namespace extrakit::im
