// SPDX-License-Identifier: LGPL-2.1-or-later
// Every block malloc hands out in this process, the plug-in's included,
// starts as kUnclearedByte instead of whatever the allocator left there: a
// pixel that a decoder relies on being zero without making it so shows.
#include <malloc.h>

#include "wbmp_streams.h"

namespace {

// The C library fills new blocks with the complement of the value given.
[[maybe_unused]] const int junk_set = mallopt(M_PERTURB, extrakit::testing::kUnclearedByte ^ 0xFF);

}  // namespace
