// SPDX-License-Identifier: LGPL-2.1-or-later
// Netpbm's binary files (P4 bitmap, P5 grey, P6 colour), read back as RGB so
// that a peer decoder's output compares with == against a plug-in's pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace extrakit::testing {

struct Pnm {
    char kind = 0;  // '4', '5' or '6'; 0 when the data is no such file
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // rows packed; a set P4 bit is black
};

// Pixels the data does not reach read as black (P4: white); a P6 cut short
// gives an empty result.
Pnm read_pnm(const std::vector<std::uint8_t>& data);

}  // namespace extrakit::testing
