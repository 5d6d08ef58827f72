// SPDX-License-Identifier: LGPL-2.1-or-later
// What every new block of memory holds in a test program that links
// junk_allocations_dep, before anyone writes it.
#pragma once

#include <cstdint>

namespace extrakit::testing {

// Neither black nor white, nor a zero that a missed write could hide behind.
inline constexpr std::uint8_t kUnclearedByte = 0xAB;

}  // namespace extrakit::testing
