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
using extrakit::sunimage::kRowSlack;
using extrakit::testing::SeededRandom;

constexpr unsigned char kMarker = 0x80;
constexpr std::size_t kGuard = 64;
constexpr unsigned char kGuardByte = 0xA5;

struct StreamMix {
    unsigned literals;   // in 64 of its tokens
    unsigned long_runs;  // in 256 of its codes, runs past 16 bytes
};

// A stream of whole codes: literals, escapes, and runs whose value is 0x80 half the time.
std::vector<unsigned char> token_stream(SeededRandom& random, std::size_t size, StreamMix mix) {
    std::vector<unsigned char> out;
    while (out.size() < size) {
        const std::uint32_t pick = random.next();
        const auto byte = static_cast<unsigned char>(random.next() >> 8);
        if (pick % 64 < mix.literals) {
            out.push_back(byte == kMarker ? 0x7F : byte);
        } else if (pick % 5 == 0) {
            out.insert(out.end(), {kMarker, 0});
        } else {
            const bool long_run = (pick >> 8) % 256 < mix.long_runs;
            const auto count = static_cast<unsigned char>(long_run ? 16 + (pick >> 16) % 240
                                                                   : 1 + (pick >> 16) % 15);
            out.insert(out.end(), {kMarker, count, pick & 0x1000 ? kMarker : byte});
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
    // Codes thick and thin, so that rows end inside runs, at codes and inside literal stretches.
    for (StreamMix mix : {StreamMix{24, 0}, StreamMix{24, 4}, StreamMix{24, 64}, StreamMix{60, 0},
                          StreamMix{63, 8}}) {
        for (int trial = 0; trial < 300; ++trial) {
            SCOPED_TRACE(testing::Message() << "literals " << mix.literals << ", long runs "
                                            << mix.long_runs << ", trial " << trial);
            const std::vector<unsigned char> stream =
                token_stream(random, 80 + random.next() % 3000, mix);
            // The input ends exactly at the end of an allocation, so reading past it is an error
            // the address sanitizer reports.
            std::vector<unsigned char> input(stream);
            const unsigned char* end = input.data() + input.size();

            const std::size_t row_bytes = 1 + random.next() % 4000;
            const std::size_t start = random.next() % row_bytes;
            std::vector<unsigned char> row(row_bytes + kRowSlack + kGuard, kGuardByte);
            std::size_t got = start;
            const unsigned char* stop =
                decode_run_length_blocks(input.data(), end, row.data(), row_bytes, got);

            ASSERT_GE(stop, input.data());
            ASSERT_LE(stop, end);
            const std::vector<unsigned char> want = reference_decode(input.data(), stop);
            ASSERT_EQ(want.size(), got - start);
            ASSERT_LE(got, row_bytes);
            EXPECT_TRUE(std::equal(want.begin(), want.end(),
                                   row.begin() + static_cast<std::ptrdiff_t>(start)));
            EXPECT_EQ(
                std::vector<unsigned char>(kGuard, kGuardByte),
                std::vector<unsigned char>(
                    row.begin() + static_cast<std::ptrdiff_t>(row_bytes + kRowSlack), row.end()));
            // A run is left to the caller only where it would pass the row's end.
            const bool at_crossing_run =
                stop[0] == kMarker && end - stop >= 2 && stop[1] + std::size_t{1} > row_bytes - got;
            const bool out_of_input = static_cast<std::size_t>(end - stop) < kBlockInput;
            const bool row_full = got == row_bytes;
            EXPECT_TRUE(at_crossing_run || out_of_input || row_full);
        }
    }
}

}  // namespace
