// SPDX-License-Identifier: LGPL-2.1-or-later
// The host may cut a file anywhere: every test file fed whole, in every piece
// size from 1 to 64 bytes, and split in two at every position must give the
// same callbacks and the same pixels.

#include "corpus.h"

#include <gtest/gtest.h>

namespace extrakit::testing {
namespace {

TEST(SunPieces, EveryPieceSizeGivesTheWholeFileLog) {
    for (const TestFile& f : all_test_files()) {
        SCOPED_TRACE(f.name);
        const LoadLog want = sun_module().load(f.file);
        ASSERT_EQ(want.updates.size(), static_cast<std::size_t>(want.height));
        for (std::size_t piece = 1; piece <= 64; ++piece)
            ASSERT_EQ(sun_module().load_in_pieces(f.file, piece), want) << "piece size " << piece;
    }
}

TEST(SunPieces, EverySplitInTwoGivesTheWholeFileLog) {
    for (const TestFile& f : all_test_files()) {
        SCOPED_TRACE(f.name);
        const LoadLog want = sun_module().load(f.file);
        for (std::size_t at = 0; at <= f.file.size(); ++at)
            ASSERT_EQ(sun_module().load(f.file, {at}), want) << "split at " << at;
    }
}

}  // namespace
}  // namespace extrakit::testing
