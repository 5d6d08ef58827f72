// SPDX-License-Identifier: LGPL-2.1-or-later
// The load contract as the host sees it: when prepared and updated are
// called and with which areas, a host without callbacks, and the example
// stream pixel by pixel. What both plug-ins share is in tests/decoders.
#include <gtest/gtest.h>

#include "wbmp_streams.h"

namespace extrakit::testing {
namespace {

const Bytes kExample = {0x00, 0x00, 0x0A, 0x02, 0xFF, 0xC0, 0x80, 0x00};

TEST(WbmpContract, ExampleStreamPixels) {
    const LoadLog log = wbmp_module().load(kExample);
    EXPECT_FALSE(log.failed);
    EXPECT_TRUE(log.stop_result);
    EXPECT_EQ(log.prepared_calls, 1);
    EXPECT_EQ(log.updates, (std::vector<Area>{{0, 0, 10, 2}}));
    ASSERT_EQ(log.width, 10);
    ASSERT_EQ(log.height, 2);
    EXPECT_EQ(log.channels, 3);
    EXPECT_FALSE(log.has_alpha);
    Bytes want(10 * 2 * 3, 0);
    std::fill_n(want.begin(), 11 * 3, 255);  // row 0 and column 0 of row 1
    EXPECT_EQ(log.pixels, want);
}

struct UpdateCase {
    const char* name;
    WbmpStream stream;
    std::vector<std::size_t> cuts;
    std::vector<Area> want;
};

WbmpStream example_stream() { return stream_cases().front().stream; }

TEST(WbmpContract, UpdateReportsPerCall) {
    const WbmpStream three_rows = random_image(20, 3, 21);  // 4 header bytes, 3 per row
    const UpdateCase cases[] = {
        {"one byte per call",
         example_stream(),
         {1, 2, 3, 4, 5, 6, 7},
         {{0, 0, 10, 1}, {0, 0, 10, 1}, {0, 0, 10, 2}, {0, 1, 10, 1}, {0, 1, 10, 1}}},
        {"call of size 0 in row 0",
         example_stream(),
         {5, 5},
         {{0, 0, 10, 1}, {0, 0, 10, 1}, {0, 0, 10, 2}}},
        {"call ends right after the height", example_stream(), {4}, {{0, 0, 10, 1}, {0, 0, 10, 2}}},
        {"call ends exactly after row 0", three_rows, {7}, {{0, 0, 20, 2}, {0, 1, 20, 2}}},
        {"call begins in row 1 and completes", three_rows, {8}, {{0, 0, 20, 2}, {0, 1, 20, 2}}},
        {"call begins at row 2 and completes",
         three_rows,
         {4, 10},
         {{0, 0, 20, 1}, {0, 0, 20, 3}, {0, 2, 20, 1}}},
        {"size 0 after the last row", three_rows, {13}, {{0, 0, 20, 3}}},
    };
    for (const auto& c : cases) {
        const LoadLog log = wbmp_module().load(c.stream.bytes(), c.cuts);
        EXPECT_EQ(log.updates, c.want) << c.name;
        EXPECT_EQ(log.updates, want_updates(c.stream, c.cuts)) << c.name << " (model)";
        EXPECT_EQ(log.prepared_calls, 1) << c.name;
        EXPECT_FALSE(log.updated_before_prepared) << c.name;
        EXPECT_FALSE(log.failed) << c.name;
    }
}

// A host may pass no callbacks at all; the image is still made.
TEST(WbmpContract, NullCallbacksAreSkipped) {
    const GdkPixbufModule& vtable = wbmp_module().vtable();
    GError* error = nullptr;
    gpointer context = vtable.begin_load(nullptr, nullptr, nullptr, nullptr, &error);
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(vtable.load_increment(context, kExample.data(), static_cast<guint>(kExample.size()),
                                      &error))
        << "null callbacks are skipped";
    EXPECT_TRUE(vtable.stop_load(context, &error));
    EXPECT_EQ(error, nullptr);
}

// Rows the stream never delivered read black, not what the image's memory
// held before.
TEST(WbmpContract, MissingPixelsAreBlack) {
    WbmpStream s = random_image(70, 30, 22);
    s.rows.assign(s.rows.size(), 0xFF);
    for (const std::size_t delivered : {0u, 4u, 9u, 150u}) {
        WbmpStream cut = s;
        cut.rows.resize(delivered);
        const LoadLog log = wbmp_module().load(cut.bytes());
        EXPECT_TRUE(log.stop_result);
        EXPECT_EQ(log.prepared_calls, 1);
        EXPECT_EQ(log.pixels, want_pixels(cut)) << delivered << " row bytes delivered";
    }
}

}  // namespace
}  // namespace extrakit::testing
