// SPDX-License-Identifier: LGPL-2.1-or-later
// The block run-length decoder, called directly on token streams rich in
// what trips a decoder that looks at many bytes at once: 0x80 as a count or
// a value, escapes, codes at a block's last bytes, and runs too long for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "run_length_blocks.h"
#include "seeded_bytes.h"

namespace {

using extrakit::sunimage::decode_run_length_blocks;
using extrakit::sunimage::kBlockInput;
using extrakit::sunimage::kBlockRowRoom;
using extrakit::testing::SeededRandom;

constexpr unsigned char kMarker = 0x80;
constexpr std::size_t kGuard = 64;
constexpr unsigned char kGuardByte = 0xA5;

// A stream of whole codes; `long_runs` in 256 of its codes run past 16 bytes.
std::vector<unsigned char> token_stream(SeededRandom& random, std::size_t size,
                                        unsigned long_runs) {
    std::vector<unsigned char> out;
    while (out.size() < size) {
        const std::uint32_t pick = random.next();
        const auto byte = static_cast<unsigned char>(random.next() >> 8);
        switch (pick % 8) {
            case 0:
            case 1:
            case 2:
                out.push_back(byte == kMarker ? 0x7F : byte);
                break;
            case 3:
                out.insert(out.end(), {kMarker, 0});
                break;
            default: {
                const bool long_run = (pick >> 8) % 256 < long_runs;
                const auto count = static_cast<unsigned char>(long_run ? 16 + (pick >> 16) % 240
                                                                       : 1 + (pick >> 16) % 15);
                out.insert(out.end(), {kMarker, count, pick & 0x1000 ? kMarker : byte});
            }
        }
    }
    return out;
}

// What the bytes from `from` to `to` decode to, one code at a time.
std::vector<unsigned char> reference_decode(const unsigned char* from, const unsigned char* to) {
    std::vector<unsigned char> out;
    while (from < to) {
        if (*from != kMarker) {
            out.push_back(*from++);
        } else if (from[1] == 0) {
            out.push_back(kMarker);
            from += 2;
        } else {
            out.insert(out.end(), from[1] + std::size_t{1}, from[2]);
            from += 3;
        }
    }
    EXPECT_EQ(from, to) << "stopped inside a code";
    return out;
}

TEST(RunLengthBlocks, DecodeLikeOneCodeAtATimeAndStopOnlyWhereTheyMust) {
    SeededRandom random(3);
    for (unsigned long_runs : {0u, 4u, 64u}) {
        for (int trial = 0; trial < 300; ++trial) {
            SCOPED_TRACE(testing::Message() << "long runs " << long_runs << ", trial " << trial);
            const std::vector<unsigned char> stream =
                token_stream(random, 80 + random.next() % 3000, long_runs);
            // The input ends exactly at the end of an allocation, so reading past it is an error
            // the address sanitizer reports.
            std::vector<unsigned char> input(stream);
            const unsigned char* end = input.data() + input.size();

            const std::size_t row_bytes = kBlockRowRoom + random.next() % 4000;
            const std::size_t start = random.next() % (row_bytes - kBlockRowRoom + 1);
            std::vector<unsigned char> row(row_bytes + kGuard, kGuardByte);
            std::size_t got = start;
            const unsigned char* stop =
                decode_run_length_blocks(input.data(), end, row.data(), row_bytes, got);

            ASSERT_GE(stop, input.data());
            ASSERT_LE(stop, end);
            const std::vector<unsigned char> want = reference_decode(input.data(), stop);
            ASSERT_EQ(want.size(), got - start);
            EXPECT_TRUE(std::equal(want.begin(), want.end(),
                                   row.begin() + static_cast<std::ptrdiff_t>(start)));
            EXPECT_EQ(std::vector<unsigned char>(kGuard, kGuardByte),
                      std::vector<unsigned char>(
                          row.begin() + static_cast<std::ptrdiff_t>(row_bytes), row.end()));
            // A long run is left to the caller only where it would eat the room a block needs.
            const bool at_long_run = stop[0] == kMarker && end - stop >= 2 && stop[1] >= 16 &&
                                     row_bytes - got < stop[1] + std::size_t{1} + kBlockRowRoom;
            const bool out_of_input = static_cast<std::size_t>(end - stop) < kBlockInput;
            const bool out_of_row = row_bytes - got < kBlockRowRoom;
            EXPECT_TRUE(at_long_run || out_of_input || out_of_row);
        }
    }
}

}  // namespace
