// Builds Sun raster files for the tests: a header with any field values,
// an optional colour map, and row data stored plain or run-length encoded.
#pragma once

#include "decoder_host.h"

#include <cstdint>

namespace extrakit::testing {

struct RasFields {
    std::int32_t width, height, depth;
    std::uint32_t type = 1;
    std::uint32_t maptype = 0;
    std::uint32_t maplength = 0;
};

// The 32 header bytes, big-endian, with the magic number and a zero length.
Bytes ras_header(const RasFields& fields);

// Header, then `map` (its size is the maplength, maptype 1 when not empty),
// then `payload` exactly as given.
Bytes ras_file(std::int32_t width, std::int32_t height, std::int32_t depth, std::uint32_t type,
               const Bytes& map, const Bytes& payload);

// Byte-encoded form of `data`: 0x80 0x00 for a lone 0x80, 0x80 n v for n + 1
// copies of v when that is shorter, every other byte as it is.
Bytes run_length_encode(const Bytes& data);

// Bytes per file row, padding included.
std::size_t ras_row_bytes(std::int32_t width, std::int32_t depth);

// Pseudo-random bytes with runs mixed in, so that both the literal and the
// run forms of the encoding appear; the same seed gives the same bytes.
Bytes sample_bytes(std::size_t size, std::uint32_t seed);

}  // namespace extrakit::testing
