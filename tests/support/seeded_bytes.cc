// SPDX-License-Identifier: LGPL-2.1-or-later
#include "seeded_bytes.h"

#include <algorithm>

namespace extrakit::testing {

// Each draw of the generator yields one run, so the same seed always gives the same bytes,
// whatever the requested size.
std::vector<std::uint8_t> seeded_bytes(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> out;
    out.reserve(size);
    SeededRandom random(seed);
    while (out.size() < size) {
        const std::uint32_t r = random.next();
        // A draw divisible by 7 starts a run of 1 to 300 equal bytes: r = 3584 gives 1 + (3584 >>
        // 8) % 300 = 15 bytes; any other draw gives one byte.
        const std::size_t repeat = r % 7 == 0 ? 1 + (r >> 8) % 300 : 1;
        const auto value = static_cast<std::uint8_t>(r % 11 == 0 ? 0x80 : r >> 24);
        // The last run is clipped so that exactly size bytes come out.
        out.insert(out.end(), std::min(repeat, size - out.size()), value);
    }
    return out;
}

}  // namespace extrakit::testing
