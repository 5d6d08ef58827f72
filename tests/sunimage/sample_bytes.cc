// SPDX-License-Identifier: LGPL-2.1-or-later
#include "sample_bytes.h"

#include <algorithm>

namespace extrakit::testing {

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
