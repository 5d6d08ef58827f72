// SPDX-License-Identifier: LGPL-2.1-or-later
// Reproducible pseudo-random data for test files, fuzz seeds and their
// checks: the same seed gives the same bytes with every compiler and
// library, which std::mt19937's distributions do not promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace extrakit::testing {

// xorshift32, started from a scrambled seed so that nearby seeds differ at once.
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

private:
    std::uint32_t state_;
};

// Bytes with runs mixed in, now and then of 0x80 (the Sun raster escape), so
// that both the literal and the run forms of run-length coding appear.
std::vector<std::uint8_t> seeded_bytes(std::size_t size, std::uint32_t seed);

}  // namespace extrakit::testing
