// SPDX-License-Identifier: LGPL-2.1-or-later
// Linked whole into a test program: every block malloc hands out in it, the
// plug-ins' included, starts as kUnclearedByte instead of whatever the
// allocator left there, so a pixel that a decoder relies on being zero
// without making it so shows.
#include <malloc.h>

#include "junk_allocations.h"

namespace {

// The C library fills new blocks with the complement of the value given.
[[maybe_unused]] const int junk_set = mallopt(M_PERTURB, extrakit::testing::kUnclearedByte ^ 0xFF);

}  // namespace
