// SPDX-License-Identifier: LGPL-2.1-or-later
// The run-length tiers of every path this processor runs, as shipped, on
// random token streams rich in what trips a decoder that looks at many bytes
// at once: 0x80 as a count or a value, escapes, codes at a block's last
// bytes, and runs too long for a block or a row. The streams go through
// whole (all three tiers), in pieces too short for a block (tiers 2 and 3)
// and in pieces of one and two bytes (tier 3 alone), and must decode like a
// one-code-at-a-time reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kernels.h"
#include "seeded_bytes.h"

namespace extrakit::sunimage {
namespace {

using extrakit::testing::SeededRandom;
using Bytes = std::vector<unsigned char>;

constexpr std::size_t kGuard = 64;
constexpr unsigned char kGuardByte = 0xA5;

struct StreamMix {
    unsigned literals;   // in 64 of its tokens
    unsigned long_runs;  // in 256 of its codes, runs past 16 bytes
};

constexpr StreamMix kMixes[] = {{24, 0}, {24, 4}, {24, 64}, {60, 0}, {63, 8}};

// A stream of whole codes: literals, escapes, and runs whose value is 0x80 half the time.
Bytes token_stream(SeededRandom& random, std::size_t size, StreamMix mix) {
    Bytes out;
    while (out.size() < size) {
        const std::uint32_t pick = random.next();
        const auto byte = static_cast<unsigned char>(random.next() >> 8);
        if (pick % 64 < mix.literals) {
            out.push_back(byte == kRleMarker ? 0x7F : byte);
        } else if (pick % 5 == 0) {
            out.insert(out.end(), {kRleMarker, 0});
        } else {
            const bool long_run = (pick >> 8) % 256 < mix.long_runs;
            const auto count = static_cast<unsigned char>(long_run ? 16 + (pick >> 16) % 240
                                                                   : 1 + (pick >> 16) % 15);
            out.insert(out.end(), {kRleMarker, count, pick & 0x1000 ? kRleMarker : byte});
        }
    }
    return out;
}

// What the bytes from `from` to `to` decode to, one code at a time.
Bytes reference_decode(const unsigned char* from, const unsigned char* to) {
    Bytes out;
    while (from < to) {
        if (*from != kRleMarker) {
            out.push_back(*from++);
        } else if (from[1] == 0) {
            out.push_back(kRleMarker);
            from += 2;
        } else {
            out.insert(out.end(), from[1] + std::size_t{1}, from[2]);
            from += 3;
        }
    }
    EXPECT_EQ(from, to) << "stopped inside a code";
    return out;
}

std::vector<Kernels> runnable_paths() {
    std::vector<Kernels> all;
    for (KernelPath path : kAllPaths)
        if (processor_runs(path)) all.push_back(kernels_for(path));
    return all;
}

// Rows as the decoder hands them over, up to `rows_wanted`.
struct CollectedRows {
    Bytes row;  // row_bytes + kRowSlack
    std::size_t row_bytes;
    std::size_t rows_wanted;
    Bytes rows;  // every full row, packed
    std::size_t rows_taken = 0;

    static bool take(void* owner) {
        auto* c = static_cast<CollectedRows*>(owner);
        c->rows.insert(c->rows.end(), c->row.begin(),
                       c->row.begin() + static_cast<std::ptrdiff_t>(c->row_bytes));
        return ++c->rows_taken < c->rows_wanted;
    }
};

TEST(RunLengthTiers, EveryTierDecodesLikeTheReference) {
    SeededRandom random(5);
    for (const Kernels& k : runnable_paths()) {
        for (StreamMix mix : kMixes) {
            for (int trial = 0; trial < 40; ++trial) {
                const Bytes stream = token_stream(random, 1 + random.next() % 4000, mix);
                const Bytes want = reference_decode(stream.data(), stream.data() + stream.size());
                const std::size_t row_bytes = 1 + random.next() % 300;
                // Sometimes fewer rows than the stream holds: the rest is not decoded.
                const std::size_t rows_wanted =
                    trial % 3 == 0 ? 1 + want.size() / row_bytes / 2 : want.size() / row_bytes + 1;
                for (std::size_t piece :
                     {stream.size(), std::size_t{1}, std::size_t{2}, std::size_t{3},
                      std::size_t{17}, kBlockInput - 1, kBlockInput + 5}) {
                    SCOPED_TRACE(::testing::Message()
                                 << path_name(k.path) << ", literals " << mix.literals
                                 << ", long runs " << mix.long_runs << ", trial " << trial
                                 << ", pieces of " << piece << ", rows of " << row_bytes);
                    CollectedRows have{Bytes(row_bytes + kRowSlack + kGuard, kGuardByte),
                                       row_bytes,
                                       rows_wanted,
                                       {},
                                       0};
                    const RowSink sink = {have.row.data(), row_bytes, CollectedRows::take, &have};
                    std::size_t got = 0;
                    guint32 state = kRleIdle;
                    for (std::size_t at = 0; at < stream.size() && have.rows_taken < rows_wanted;
                         at += piece) {
                        // Each piece in a buffer of its own size, so reading past it shows
                        // under the address sanitizer.
                        const Bytes cut(stream.begin() + static_cast<std::ptrdiff_t>(at),
                                        stream.begin() + static_cast<std::ptrdiff_t>(
                                                             std::min(at + piece, stream.size())));
                        k.decode_run_length(sink, got, state, cut.data(), cut.data() + cut.size());
                    }
                    const std::size_t full = std::min(want.size() / row_bytes, rows_wanted);
                    ASSERT_EQ(have.rows_taken, full);
                    ASSERT_EQ(have.rows,
                              Bytes(want.begin(),
                                    want.begin() + static_cast<std::ptrdiff_t>(full * row_bytes)));
                    if (full < rows_wanted) {
                        // The unfinished last row waits in the row buffer.
                        ASSERT_EQ(got, want.size() % row_bytes);
                        EXPECT_TRUE(std::equal(want.end() - static_cast<std::ptrdiff_t>(got),
                                               want.end(), have.row.begin()));
                        EXPECT_EQ(state, kRleIdle);
                    }
                    EXPECT_EQ(Bytes(kGuard, kGuardByte),
                              Bytes(have.row.end() - static_cast<std::ptrdiff_t>(kGuard),
                                    have.row.end()));
                }
            }
        }
    }
}

// Tier 1 alone: it stops only where it must, and decodes like the reference up to there.
TEST(RunLengthTiers, BlocksStopOnlyWhereTheyMust) {
    SeededRandom random(3);
    for (const KernelPath path : kAllPaths) {
        if (!processor_runs(path)) continue;
        const auto blocks = path == KernelPath::kPortable ? decode_run_length_blocks<PortableScan>
#ifdef EXTRAKIT_SSE2_SCAN
                                                          : decode_run_length_blocks<Sse2Scan>;
#else
                                                          : decode_run_length_blocks<PortableScan>;
#endif
        for (StreamMix mix : kMixes) {
            for (int trial = 0; trial < 100; ++trial) {
                SCOPED_TRACE(::testing::Message()
                             << path_name(path) << ", literals " << mix.literals << ", long runs "
                             << mix.long_runs << ", trial " << trial);
                const Bytes input = token_stream(random, 80 + random.next() % 3000, mix);
                const unsigned char* end = input.data() + input.size();

                const std::size_t row_bytes = 1 + random.next() % 4000;
                const std::size_t start = random.next() % row_bytes;
                Bytes row(row_bytes + kRowSlack + kGuard, kGuardByte);
                std::size_t got = start;
                const unsigned char* stop = blocks(input.data(), end, row.data(), row_bytes, got);

                ASSERT_GE(stop, input.data());
                ASSERT_LE(stop, end);
                const Bytes want = reference_decode(input.data(), stop);
                ASSERT_EQ(want.size(), got - start);
                ASSERT_LE(got, row_bytes);
                EXPECT_TRUE(std::equal(want.begin(), want.end(),
                                       row.begin() + static_cast<std::ptrdiff_t>(start)));
                EXPECT_EQ(Bytes(kGuard, kGuardByte),
                          Bytes(row.begin() + static_cast<std::ptrdiff_t>(row_bytes + kRowSlack),
                                row.end()));
                // A run is left to the caller only where it would pass the row's end.
                const bool at_crossing_run = stop[0] == kRleMarker && end - stop >= 2 &&
                                             stop[1] + std::size_t{1} > row_bytes - got;
                const bool out_of_input = static_cast<std::size_t>(end - stop) < kBlockInput;
                const bool row_full = got == row_bytes;
                EXPECT_TRUE(at_crossing_run || out_of_input || row_full);
            }
        }
    }
}

}  // namespace
}  // namespace extrakit::sunimage
