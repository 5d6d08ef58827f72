// SPDX-License-Identifier: LGPL-2.1-or-later
#include "pnm.h"

#include <cctype>
#include <cstddef>

namespace extrakit::testing {

Pnm read_pnm(const std::vector<std::uint8_t>& data) {
    Pnm out;
    // Offset 2 is just past the two-byte magic. `number` skips whitespace, and #-comments up to
    // the end of the line, then reads decimal digits; it gives 0 when no digit follows.
    std::size_t at = 2;
    auto number = [&] {
        while (at < data.size() && (std::isspace(data[at]) || data[at] == '#')) {
            if (data[at] == '#')
                while (at < data.size() && data[at] != '\n') ++at;
            else
                ++at;
        }
        int value = 0;
        while (at < data.size() && std::isdigit(data[at])) value = value * 10 + (data[at++] - '0');
        return value;
    };
    if (data.size() < 2 || data[0] != 'P') return out;
    const char kind = static_cast<char>(data[1]);
    if (kind != '4' && kind != '5' && kind != '6') return out;
    out.kind = kind;
    out.width = number();
    out.height = number();
    // P5 and P6 carry a maxval, and only 255 is accepted; P4 has no maxval.
    if (kind != '4' && number() != 255) return Pnm{};
    ++at;  // the one whitespace byte before the raster
    // P4 packs eight pixels into a byte, with rows padded to whole bytes. Width 10 takes 2 bytes a
    // row, and pixel 9 is bit 6 of the second byte.
    const std::size_t row_bytes = (static_cast<std::size_t>(out.width) + 7) / 8;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t r, g, b;
            if (kind == '4') {
                const std::size_t i = at + y * row_bytes + x / 8;
                // A set bit gives black (0). A byte past the end of the data reads as white.
                r = g = b = i < data.size() && (data[i] >> (7 - x % 8) & 1) ? 0 : 255;
            } else if (kind == '5') {
                const std::size_t i = at + static_cast<std::size_t>(y) * out.width + x;
                r = g = b = i < data.size() ? data[i] : 0;
            } else {
                const std::size_t i = at + 3 * (static_cast<std::size_t>(y) * out.width + x);
                // Unlike P4 and P5, a P6 pixel that is not fully present empties the whole result.
                if (i + 2 >= data.size()) return Pnm{};
                r = data[i], g = data[i + 1], b = data[i + 2];
            }
            out.rgb.insert(out.rgb.end(), {r, g, b});
        }
    }
    return out;
}

}  // namespace extrakit::testing
