// SPDX-License-Identifier: LGPL-2.1-or-later
// Pixel bytes for the generated Sun raster files and the peers' input: the
// files themselves are laid out by raster_files.h.
#pragma once

#include "decoder_host.h"

#include <cstdint>

namespace extrakit::testing {

// Pseudo-random bytes with runs mixed in, so that both the literal and the
// run forms of the encoding appear; the same seed gives the same bytes.
Bytes sample_bytes(std::size_t size, std::uint32_t seed);

}  // namespace extrakit::testing
