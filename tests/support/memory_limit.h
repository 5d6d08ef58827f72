// SPDX-License-Identifier: LGPL-2.1-or-later
// Real allocation with a bound: tests that feed headers claiming images of
// many GiB let gdk-pixbuf allocate them for real (lazily: only touched pages
// cost) and cap the process's address space instead, so a runaway fails an
// allocation rather than the machine.
#pragma once

#include <cstdint>

namespace extrakit::testing {

// Sets the address-space limit to what the process maps now plus `extra`
// bytes. AddressSanitizer and ThreadSanitizer reserve terabytes of shadow
// address space up front, so there the limit is left alone and their own
// allocators bound the run; returns whether a limit was set.
bool limit_address_space(std::uint64_t extra);

// Bytes of the process resident in memory now.
std::uint64_t resident_bytes();

inline constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
inline constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

}  // namespace extrakit::testing
