// SPDX-License-Identifier: LGPL-2.1-or-later
// What both fuzz harnesses share: the test tree's decoder host
// (tests/support/plugin_host.h), which opens a plug-in the way gdk-pixbuf
// does and checks the host's contract at every call, driven by the input's
// control bytes. A broken contract aborts, so the fuzzer keeps the input.
//
// An input is a file followed by two control bytes: the first is the largest
// piece size (0: the whole file in one call), the second holds flags
// (kZeroSize, kEmptyPieces) and, above them, the seed that draws the sizes.
#pragma once

#include "plugin_host.h"

namespace extrakit::fuzz {

constexpr std::uint8_t kZeroSize = 1;     // the size callback answers width 0
constexpr std::uint8_t kEmptyPieces = 2;  // a call of size 0 follows every piece
constexpr std::size_t kControlBytes = 2;

// Opens the module at $env_var, or at `fallback` when that is unset, and
// returns its filled vtable; aborts when the module cannot be used.
const GdkPixbufModule* open_decoder(const char* env_var, const char* fallback);

// Feeds one input (file plus control bytes) through `module`.
void drive_decoder(const GdkPixbufModule& module, const std::uint8_t* data, std::size_t size);

}  // namespace extrakit::fuzz
