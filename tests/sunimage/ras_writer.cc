/*
 * Builds Sun raster test files byte by byte. ras_header writes eight big-endian words, ras_file
 * adds an optional colour map and then the payload unchanged, and run_length_encode turns plain
 * rows into the escaped byte form. ras_row_bytes gives a row's stored length, so callers can size
 * plain data before encoding it. sample_bytes makes repeatable input full of runs and escape
 * bytes, and no function keeps state between calls.
 */
#include "ras_writer.h"

#include <algorithm>

namespace extrakit::testing {
namespace {

void put_be32(Bytes& out, std::uint32_t value) {
    // Highest byte first, so 0x01020304 is written as 01 02 03 04.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

Bytes ras_header(const RasFields& f) {
    Bytes out;
    for (std::uint32_t value :
         {0x59A66A95u, static_cast<std::uint32_t>(f.width), static_cast<std::uint32_t>(f.height),
          static_cast<std::uint32_t>(f.depth), 0u, f.type, f.maptype, f.maplength})
        put_be32(out, value);
    return out;
}

Bytes ras_file(std::int32_t width, std::int32_t height, std::int32_t depth, std::uint32_t type,
               const Bytes& map, const Bytes& payload) {
    // maptype is 1 exactly when a map is given, and maplength is the map's byte count, so an empty
    // map gives maptype 0 and length 0.
    Bytes out = ras_header({width, height, depth, type, map.empty() ? 0u : 1u,
                            static_cast<std::uint32_t>(map.size())});
    out.insert(out.end(), map.begin(), map.end());
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes run_length_encode(const Bytes& data) {
    Bytes out;
    for (std::size_t i = 0; i < data.size();) {
        std::size_t run = 1;
        while (i + run < data.size() && run < 256 && data[i + run] == data[i]) ++run;
        if (run == 1 && data[i] == 0x80) {
            out.insert(out.end(), {0x80, 0x00});
        } else if (run >= 3 || data[i] == 0x80) {
            out.insert(out.end(), {0x80, static_cast<std::uint8_t>(run - 1), data[i]});
        } else {
            out.insert(out.end(), data.begin() + i, data.begin() + i + run);
        }
        i += run;
    }
    return out;
}

std::size_t ras_row_bytes(std::int32_t width, std::int32_t depth) {
    const std::size_t bytes = (static_cast<std::size_t>(width) * depth + 7) / 8;
    // Rows are padded to an even length: width 9 at 24 bits is 27 bytes, stored as 28.
    return bytes + (bytes & 1);
}

Bytes sample_bytes(std::size_t size, std::uint32_t seed) {
    Bytes out;
    std::uint32_t state = seed * 2654435761u + 1;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    while (out.size() < size) {
        const std::uint32_t r = next();
        // Now and then a run, sometimes of the escape byte itself.
        const std::size_t repeat = r % 7 == 0 ? 1 + (r >> 8) % 300 : 1;
        const auto value = static_cast<std::uint8_t>(r % 11 == 0 ? 0x80 : r >> 24);
        out.insert(out.end(), std::min(repeat, size - out.size()), value);
    }
    return out;
}

}  // namespace extrakit::testing
