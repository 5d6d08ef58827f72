// SPDX-License-Identifier: LGPL-2.1-or-later
#include "raster_files.h"

namespace extrakit::raster_files {
namespace {

void put_be32(Bytes& out, std::uint32_t value) {
    // The high byte goes first, so 0x59A66A95 becomes 59 A6 6A 95.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void append(Bytes& out, const Bytes& part) { out.insert(out.end(), part.begin(), part.end()); }

}  // namespace

Bytes sun_raster_header(const SunRasterHeader& h) {
    Bytes out;
    // The fields are written in file order, with length after depth. A negative width or height is
    // stored as its two's-complement bit pattern.
    for (std::uint32_t value :
         {kSunRasterMagic, static_cast<std::uint32_t>(h.width),
          static_cast<std::uint32_t>(h.height), static_cast<std::uint32_t>(h.depth), h.length,
          h.type, h.maptype, h.maplength})
        put_be32(out, value);
    return out;
}

std::size_t sun_raster_row_bytes(int width, int depth) {
    const std::size_t bytes =
        (static_cast<std::size_t>(width) * static_cast<std::size_t>(depth) + 7) / 8;
    // An odd count gains one pad byte. Width 3 at depth 8 takes 4 bytes, and width 9 at depth 1
    // takes 2.
    return bytes + (bytes & 1);
}

Bytes sun_raster_run_length(const Bytes& data) {
    Bytes out;
    out.reserve(data.size() + data.size() / 64);
    for (std::size_t i = 0; i < data.size();) {
        std::size_t run = 1;
        while (i + run < data.size() && run < 256 && data[i + run] == data[i]) ++run;
        // A run of two ordinary bytes stays literal, as in AA AA. Three such bytes become 80 02
        // AA, and two 0x80 bytes become 80 01 80.
        if (run == 1 && data[i] == 0x80) {
            out.insert(out.end(), {0x80, 0x00});
        } else if (run >= 3 || data[i] == 0x80) {
            out.insert(out.end(), {0x80, static_cast<std::uint8_t>(run - 1), data[i]});
        } else {
            out.insert(out.end(), run, data[i]);
        }
        i += run;
    }
    return out;
}

Bytes sun_raster_file(SunRasterHeader header, const Bytes& map, const Bytes& data) {
    if (!map.empty()) {
        // An empty map leaves maptype and maplength as the caller set them.
        header.maptype = 1;
        header.maplength = static_cast<std::uint32_t>(map.size());
    }
    Bytes out = sun_raster_header(header);
    out.reserve(out.size() + map.size() + data.size());
    append(out, map);
    append(out, data);
    return out;
}

Bytes sun_raster_from_rows(SunRasterHeader header, const Bytes& map, const Bytes& rows) {
    if (header.type != kSunRasterRunLength) {
        header.length = static_cast<std::uint32_t>(rows.size());
        return sun_raster_file(header, map, rows);
    }
    const Bytes data = sun_raster_run_length(rows);
    // The length field gets the encoded size, not the size of the rows.
    header.length = static_cast<std::uint32_t>(data.size());
    return sun_raster_file(header, map, data);
}

Bytes wbmp_integer(std::uint32_t value, int padded_groups) {
    Bytes out(static_cast<std::size_t>(padded_groups), 0x80);
    int shift = 28;
    while (shift > 0 && (value >> shift) == 0) shift -= 7;
    for (; shift > 0; shift -= 7)
        out.push_back(static_cast<std::uint8_t>(0x80 | ((value >> shift) & 0x7F)));
    out.push_back(static_cast<std::uint8_t>(value & 0x7F));
    return out;
}

std::size_t wbmp_row_bytes(int width) { return (static_cast<std::size_t>(width) + 7) / 8; }

Bytes wbmp_stream(const WbmpParts& parts) {
    // The type is the first byte, followed by the parts in field order, each exactly as given.
    Bytes out{parts.type};
    for (const Bytes* part :
         {&parts.fixed_header, &parts.width, &parts.height, &parts.rows, &parts.trailing})
        append(out, *part);
    return out;
}

}  // namespace extrakit::raster_files
