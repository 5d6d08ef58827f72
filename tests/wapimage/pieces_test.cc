// SPDX-License-Identifier: LGPL-2.1-or-later
// Every stream of the corpus fed in every piece size from 1 to 64, split at
// every position, and cut short at every position: the same pixels, the same
// errors, and the update reports that belong to the cuts.
#include <gtest/gtest.h>

#include "wbmp_streams.h"

namespace extrakit::testing {
namespace {

void expect_same_load(const StreamCase& c, const LoadLog& have, const LoadLog& whole,
                      const std::vector<std::size_t>& cuts) {
    EXPECT_EQ(have.failed, whole.failed);
    EXPECT_EQ(have.error_code, whole.error_code);
    EXPECT_EQ(have.error_message, whole.error_message);
    EXPECT_EQ(have.prepared_calls, whole.prepared_calls);
    EXPECT_FALSE(have.updated_before_prepared);
    EXPECT_TRUE(have.stop_result);
    EXPECT_EQ(have.width, whole.width);
    EXPECT_EQ(have.height, whole.height);
    EXPECT_EQ(have.pixels, whole.pixels);
    if (c.image) {
        EXPECT_EQ(have.updates, want_updates(c.stream, cuts));
    }
}

TEST(WbmpPieces, EveryPieceSize) {
    for (const StreamCase& c : stream_cases()) {
        const Bytes bytes = c.stream.bytes();
        const LoadLog whole = wbmp_module().load(bytes);
        for (std::size_t piece = 1; piece <= 64; ++piece) {
            SCOPED_TRACE(c.stream.name + ", pieces of " + std::to_string(piece));
            const std::vector<std::size_t> cuts = piece_cuts(bytes.size(), piece);
            expect_same_load(c, wbmp_module().load(bytes, cuts), whole, cuts);
        }
    }
}

TEST(WbmpPieces, EverySplitPosition) {
    for (const StreamCase& c : stream_cases()) {
        const Bytes bytes = c.stream.bytes();
        const LoadLog whole = wbmp_module().load(bytes);
        for (std::size_t at = 0; at <= bytes.size(); ++at) {
            SCOPED_TRACE(c.stream.name + ", split at " + std::to_string(at));
            expect_same_load(c, wbmp_module().load(bytes, {at}), whole, {at});
        }
    }
}

// A stream cut short anywhere inside its rows keeps what arrived; the rest
// of the image is black.
TEST(WbmpPieces, EveryPrefixOfTheRows) {
    for (const StreamCase& c : stream_cases()) {
        if (!c.image || !c.want_error.empty()) continue;
        const Bytes bytes = c.stream.bytes();
        for (std::size_t kept = 0; kept <= c.stream.rows.size(); ++kept) {
            SCOPED_TRACE(c.stream.name + ", rows cut to " + std::to_string(kept) + " bytes");
            WbmpStream cut = c.stream;
            cut.rows.resize(kept);
            cut.trailing.clear();
            const Bytes prefix(bytes.begin(),
                               bytes.begin() + static_cast<std::ptrdiff_t>(cut.bytes().size()));
            const LoadLog log = wbmp_module().load(prefix, piece_cuts(prefix.size(), 5));
            EXPECT_FALSE(log.failed);
            EXPECT_EQ(log.prepared_calls, 1);
            EXPECT_EQ(log.pixels, want_pixels(cut));
        }
    }
}

}  // namespace
}  // namespace extrakit::testing
