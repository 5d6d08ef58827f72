// SPDX-License-Identifier: LGPL-2.1-or-later
// WBMP rows are written a byte at a time, straight into the image: a row
// cut short shows each byte that arrived, exactly. (Pieces, splits and
// prefixes of every stream: tests/decoders/load_contract_test.cc.)
#include <gtest/gtest.h>

#include "wbmp_streams.h"

namespace extrakit::testing {
namespace {

// A stream cut short anywhere inside its rows keeps what arrived; the rest
// of the image is black.
TEST(WbmpPartialRows, EveryPrefixOfTheRowsShowsEachByteThatArrived) {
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
