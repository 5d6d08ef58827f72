// SPDX-License-Identifier: LGPL-2.1-or-later
// Sun raster and WBMP files written byte by byte: the one encoder behind the
// decoder tests, the robustness samples, the fuzz seeds and the benchmark
// inputs. Each caller chooses the content; this only lays it out in the
// format, including the odd forms (zero length field, padded integers,
// extra header bytes) the tests need.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace extrakit::raster_files {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t kSunRasterMagic = 0x59A66A95;
inline constexpr std::uint32_t kSunRasterRunLength = 2;  // the type of byte-encoded files

// The header's fields, any values allowed. The file stores `length` after
// `depth`; it comes last here so that tests can leave it at 0, as old
// writers did.
struct SunRasterHeader {
    std::int32_t width, height, depth;
    std::uint32_t type = 1;  // 0 old, 1 standard, kSunRasterRunLength
    std::uint32_t maptype = 0;
    std::uint32_t maplength = 0;
    std::uint32_t length = 0;  // bytes of image data
};

// The 32 header bytes, big-endian, magic number first.
Bytes sun_raster_header(const SunRasterHeader& header);

// Bytes of one stored row, padded to an even count.
std::size_t sun_raster_row_bytes(int width, int depth);

// 0x80 n v stands for n + 1 copies of v, 0x80 0x00 for a lone 0x80; runs of
// three or more, and any run of 0x80, take the escape, other bytes stand as
// they are.
Bytes sun_raster_run_length(const Bytes& data);

// The header (maptype 1 and maplength from `map` when it is not empty, the
// other fields as given), the map, then `data` exactly as given.
Bytes sun_raster_file(SunRasterHeader header, const Bytes& map, const Bytes& data);

// `rows` stored as `header.type` says (run-length encoded or as they are) behind
// a header whose length field is the stored size.
Bytes sun_raster_from_rows(SunRasterHeader header, const Bytes& map, const Bytes& rows);

// A WBMP multi-byte integer: seven bits a byte, high groups first, bit 7 set
// on all but the last; `padded_groups` leading zero groups (0x80) first.
Bytes wbmp_integer(std::uint32_t value, int padded_groups = 0);

// Bytes of one packed row.
std::size_t wbmp_row_bytes(int width);

// A WBMP stream from its parts, in this order.
struct WbmpParts {
    std::uint8_t type = 0;
    Bytes fixed_header = {0x00};  // bit 7 set on every byte but the last
    Bytes width, height;          // as stored, usually wbmp_integer()
    Bytes rows;                   // packed, leftmost pixel in bit 7, 1 white
    Bytes trailing;
};
Bytes wbmp_stream(const WbmpParts& parts);

}  // namespace extrakit::raster_files
